// The line being edited and its cursor, moved and edited by whole UTF-8 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/key_decoder.h"

namespace console {

class EditLine {
 public:
  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] std::size_t Cursor() const { return cursor_; }  // a byte offset into Text()
  [[nodiscard]] bool Empty() const { return text_.empty(); }

  void Insert(std::string_view text);
  // The whole line becomes text, the cursor at its end.
  void Replace(std::string text);
  // What stands before the cursor becomes text; what follows it stays.
  void ReplaceBeforeCursor(std::string_view text);
  // The line, which is then empty.
  std::string Take();

  // Applies an editing key: Left, Right, Home, End, Backspace, Delete, Ctrl-U (all before the
  // cursor), Ctrl-K (all after it), Ctrl-W (the blanks before the cursor and the word before
  // them, as a shell's does). False for any other key, which changes nothing.
  bool Edit(Key::Kind key);

 private:
  std::string text_;
  std::size_t cursor_ = 0;
};

// Where the UTF-8 character before `at` starts, and where the one at `at` ends.
// CharacterStart: where the character that holds the byte at `at` starts; bytes that an insertion
// or a deletion brought together may make one character.
std::size_t CharacterStart(std::string_view utf8, std::size_t at);
std::size_t CharacterBefore(std::string_view utf8, std::size_t at);
std::size_t CharacterAfter(std::string_view utf8, std::size_t at);

}  // namespace console
