#include "console/key_decoder.h"

#include <optional>
#include <utility>

namespace console {
namespace {

constexpr char kEscape = '\x1b';
// A sequence longer than any key's is noise: it is dropped rather than held without end.
constexpr std::size_t kLongestEscape = 32;

void AddText(std::vector<Key>& keys, char c) {
  if (keys.empty() || keys.back().kind != Key::Kind::Text) keys.push_back({Key::Kind::Text, {}});
  keys.back().text += c;
}

void Add(std::vector<Key>& keys, Key::Kind kind) { keys.push_back({kind, {}}); }

bool IsFinal(char c) { return c >= '@' && c <= '~'; }

// The key of a finished CSI ("ESC [ ... final") or SS3 ("ESC O final") sequence, if it is one.
std::optional<Key::Kind> KeyOf(std::string_view parameters, char final) {
  switch (final) {
    case 'A':
      return Key::Kind::Up;
    case 'B':
      return Key::Kind::Down;
    case 'C':
      return Key::Kind::Right;
    case 'D':
      return Key::Kind::Left;
    case 'H':
      return Key::Kind::Home;
    case 'F':
      return Key::Kind::End;
    case '~':
      break;
    default:
      return std::nullopt;
  }
  const std::string_view number = parameters.substr(0, parameters.find(';'));
  if (number == "1" || number == "7") return Key::Kind::Home;
  if (number == "4" || number == "8") return Key::Kind::End;
  if (number == "3") return Key::Kind::Delete;
  return std::nullopt;
}

}  // namespace

std::vector<Key> KeyDecoder::Feed(std::string_view bytes) {
  std::vector<Key> keys;
  for (const char c : bytes) Byte(c, keys);
  return keys;
}

void KeyDecoder::Byte(char c, std::vector<Key>& keys) {
  const bool afterReturn = std::exchange(afterReturn_, false);
  if (!escape_.empty() || c == kEscape) {
    if (c == kEscape) escape_.clear();  // a new sequence drops an unfinished one
    escape_ += c;
    Escape(keys);
    return;
  }
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte != 0x7f) {
    AddText(keys, c);
  } else if (c == '\r' || (c == '\n' && !afterReturn)) {
    afterReturn_ = c == '\r';
    Add(keys, pasting_ ? Key::Kind::PastedBreak : Key::Kind::Enter);
  } else if (c == '\n') {
    // the line feed of a CR LF: its carriage return already ended the line
  } else if (pasting_) {
    if (c == '\t') AddText(keys, ' ');  // other control characters of a paste are dropped
  } else {
    Control(c, keys);
  }
}

void KeyDecoder::Control(char c, std::vector<Key>& keys) {
  switch (c) {
    case '\x01':
      return Add(keys, Key::Kind::Home);
    case '\x02':
      return Add(keys, Key::Kind::Left);
    case '\x04':
      return Add(keys, Key::Kind::EndOfInput);
    case '\x05':
      return Add(keys, Key::Kind::End);
    case '\x06':
      return Add(keys, Key::Kind::Right);
    case '\x08':
    case '\x7f':
      return Add(keys, Key::Kind::Backspace);
    case '\t':
      return Add(keys, Key::Kind::Tab);
    case '\x0b':
      return Add(keys, Key::Kind::DeleteToEnd);
    case '\x0e':
      return Add(keys, Key::Kind::Down);
    case '\x10':
      return Add(keys, Key::Kind::Up);
    case '\x15':
      return Add(keys, Key::Kind::DeleteToStart);
    case '\x17':
      return Add(keys, Key::Kind::DeleteWord);
    default:
      return;  // a control key without a use here
  }
}

void KeyDecoder::Escape(std::vector<Key>& keys) {
  if (escape_.size() < 2) return;
  const char kind = escape_[1];
  if (kind != '[' && kind != 'O') {  // Alt with a key: no use here
    escape_.clear();
    return;
  }
  if (escape_.size() < 3) return;
  const char last = escape_.back();
  const bool finished = kind == 'O' || IsFinal(last);
  if (!finished) {
    if (escape_.size() > kLongestEscape) escape_.clear();
    return;
  }
  const std::string_view parameters = std::string_view(escape_).substr(2, escape_.size() - 3);
  if (kind == '[' && last == '~' && parameters == "200") {
    pasting_ = true;
  } else if (kind == '[' && last == '~' && parameters == "201") {
    pasting_ = false;
    Add(keys, Key::Kind::PasteEnd);
  } else if (const auto key = KeyOf(parameters, last); key && !pasting_) {
    Add(keys, *key);
  }
  escape_.clear();
}

}  // namespace console
