// The keys in the bytes a terminal sends: printable text, the editing keys (control keys and
// the usual escape sequences), and bracketed paste, whose line breaks never act as Enter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

struct Key {
  enum class Kind {
    Text,  // printable bytes, UTF-8 as the terminal sent them
    Enter,
    Left,
    Right,
    Home,
    End,
    Backspace,
    Delete,
    DeleteToStart,  // Ctrl-U
    DeleteToEnd,    // Ctrl-K
    DeleteWord,     // Ctrl-W: the word before the cursor
    Up,
    Down,
    Tab,
    EndOfInput,   // Ctrl-D
    PastedBreak,  // a line break inside a bracketed paste
    PasteEnd,
  };
  Kind kind;
  std::string text;  // for Text

  bool operator==(const Key&) const = default;
};

class KeyDecoder {
 public:
  // The keys these bytes complete, in order; runs of text come as one Text key. An escape
  // sequence cut off at the end waits for the next bytes.
  std::vector<Key> Feed(std::string_view bytes);
  // Forgets a sequence or a paste begun, for a terminal that never ended its paste.
  void Reset() { *this = KeyDecoder(); }

 private:
  void Byte(char c, std::vector<Key>& keys);
  void Control(char c, std::vector<Key>& keys);
  void Escape(std::vector<Key>& keys);
  std::string escape_;  // the escape sequence begun, ESC included
  bool pasting_ = false;
  bool afterReturn_ = false;  // the byte before was a carriage return: a line feed adds nothing
};

}  // namespace console
