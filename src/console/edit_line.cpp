#include "console/edit_line.h"

#include <utility>

namespace console {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

}  // namespace

std::size_t CharacterBefore(std::string_view utf8, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(utf8[at])) --at;
  return at;
}

std::size_t CharacterAfter(std::string_view utf8, std::size_t at) {
  if (at >= utf8.size()) return utf8.size();
  ++at;
  while (at < utf8.size() && IsContinuation(utf8[at])) ++at;
  return at;
}

void EditLine::Insert(std::string_view text) {
  text_.insert(cursor_, text);
  cursor_ += text.size();
}

void EditLine::Replace(std::string text) {
  text_ = std::move(text);
  cursor_ = text_.size();
}

void EditLine::ReplaceBeforeCursor(std::string_view text) {
  text_.replace(0, cursor_, text);
  cursor_ = text.size();
}

std::string EditLine::Take() {
  cursor_ = 0;
  return std::exchange(text_, {});
}

void EditLine::Left() { cursor_ = CharacterBefore(text_, cursor_); }

void EditLine::Right() { cursor_ = CharacterAfter(text_, cursor_); }

void EditLine::Backspace() {
  const std::size_t start = CharacterBefore(text_, cursor_);
  text_.erase(start, cursor_ - start);
  cursor_ = start;
}

void EditLine::Delete() { text_.erase(cursor_, CharacterAfter(text_, cursor_) - cursor_); }

void EditLine::DeleteToStart() {
  text_.erase(0, cursor_);
  cursor_ = 0;
}

void EditLine::DeleteWord() {
  std::size_t start = cursor_;
  while (start > 0 && text_[start - 1] == ' ') --start;
  while (start > 0 && text_[start - 1] != ' ') --start;
  text_.erase(start, cursor_ - start);
  cursor_ = start;
}

}  // namespace console
