/*
 * Keeps a line of text with a byte cursor, and moves or erases by whole UTF-8 characters. The free
 * functions find character boundaries with ICU, and the editing methods step with them. Insertions
 * and deletions settle the cursor through CharacterStart, since bytes that now touch may form one
 * character.
 */
#include "console/edit_line.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace console {
namespace {

// ICU's steps over UTF-8, which take a byte that is not UTF-8 as a character of its own, as the
// row draws it.
const std::uint8_t* Bytes(std::string_view utf8) {
  return reinterpret_cast<const std::uint8_t*>(utf8.data());
}
std::int32_t Length(std::string_view utf8) {
  // ICU's macros index with int32_t, so a larger size is capped instead of turning negative.
  return static_cast<std::int32_t>(std::min<std::size_t>(utf8.size(), INT32_MAX));
}

}  // namespace

std::size_t CharacterStart(std::string_view utf8, std::size_t at) {
  if (at >= utf8.size()) return utf8.size();
  // Stepping forward and then back finds the start even from inside a character: in the bytes C3
  // A9, 1 goes to 2 and then to 0.
  return CharacterBefore(utf8, CharacterAfter(utf8, at));
}

std::size_t CharacterBefore(std::string_view utf8, std::size_t at) {
  if (at == 0) return 0;
  auto before = static_cast<std::int32_t>(at);
  U8_BACK_1(Bytes(utf8), 0, before);
  return static_cast<std::size_t>(before);
}

std::size_t CharacterAfter(std::string_view utf8, std::size_t at) {
  if (at >= utf8.size()) return utf8.size();
  auto after = static_cast<std::int32_t>(at);
  U8_FWD_1(Bytes(utf8), after, Length(utf8));
  return static_cast<std::size_t>(after);
}

void EditLine::Insert(std::string_view text) {
  text_.insert(cursor_, text);
  cursor_ = CharacterStart(text_, cursor_ + text.size());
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

bool EditLine::Edit(Key::Kind key) {
  std::size_t from = cursor_;  // the text from here to `to` is deleted
  std::size_t to = cursor_;
  switch (key) {
    case Key::Kind::Left:
      cursor_ = CharacterBefore(text_, cursor_);
      return true;
    case Key::Kind::Right:
      cursor_ = CharacterAfter(text_, cursor_);
      return true;
    case Key::Kind::Home:
      cursor_ = 0;
      return true;
    case Key::Kind::End:
      cursor_ = text_.size();
      return true;
    case Key::Kind::Backspace:
      from = CharacterBefore(text_, cursor_);
      break;
    case Key::Kind::Delete:
      to = CharacterAfter(text_, cursor_);
      break;
    case Key::Kind::DeleteToStart:
      from = 0;
      break;
    case Key::Kind::DeleteToEnd:
      to = text_.size();
      break;
    // A space byte is never part of a longer UTF-8 character, so single bytes can be compared. At
    // the end of "ab cd  ", from goes 7, 5, 3 and "ab " stays.
    case Key::Kind::DeleteWord:
      while (from > 0 && text_[from - 1] == ' ') --from;
      while (from > 0 && text_[from - 1] != ' ') --from;
      break;
    default:
      return false;
  }
  // Backspace at the start or Delete at the end erases nothing here, yet counts as handled.
  text_.erase(from, to - from);
  cursor_ = CharacterStart(text_, from);
  return true;
}

}  // namespace console
