// A text that others may keep a share of instead of a copy: the chat text, whose lines the
// transcript holds as parts of it. A change gives this holder a text of its own and leaves every
// share as it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace core {

class SharedText {
 public:
  SharedText() : text_(std::make_shared<std::string>()) {}
  explicit SharedText(std::string text) : text_(std::make_shared<std::string>(std::move(text))) {}
  SharedText& operator=(std::string text) {
    Replace() = std::move(text);
    return *this;
  }

  [[nodiscard]] const std::string& Text() const { return *text_; }
  // Implicit, so that it serves wherever a text is read.
  operator std::string_view() const { return *text_; }

  // The text to change in place: a copy of its own first while shares of it are out.
  std::string& Edit() {
    if (text_.use_count() > 1) text_ = std::make_shared<std::string>(*text_);
    return *text_;
  }
  // The text emptied for a new one: its room is kept when nobody holds a share of it.
  std::string& Replace() {
    if (text_.use_count() > 1) {
      text_ = std::make_shared<std::string>();
    } else {
      text_->clear();
    }
    return *text_;
  }
  [[nodiscard]] std::shared_ptr<const std::string> Share() const { return text_; }

 private:
  std::shared_ptr<std::string> text_;
};

}  // namespace core
