/*
 * Reads and writes the history file and converts its entries to and from their escaped form.
 * ReadHistory checks the first line, decodes the entries in file order and keeps the newest;
 * WriteHistory encodes them, picks from the newest back until the size limit, and writes them
 * oldest first again. Encoding uses only octal escapes and the doubled backslash, while decoding
 * accepts many more forms.
 */
#include "console/console_history.h"

#include <algorithm>
#include <vector>

#include "core/atomic_file.h"
#include "core/read_file.h"

namespace console {
namespace {

constexpr std::string_view kFirstLine = "_HiStOrY_V2_";

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keeps the low five bits: 'A' (0x41) gives 0x01. '?' is the exception and stands for DEL.
char Control(char c) { return c == '?' ? '\x7f' : static_cast<char>(c & 0x1f); }

// The character a one-letter C escape stands for, or the letter itself.
char CEscape(char c) {
  switch (c) {
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'b':
      return '\b';
    case 'a':
      return '\a';
    case 'v':
      return '\v';
    case 'f':
      return '\f';
    case 's':
      return ' ';
    case 'E':
      return '\x1b';
    default:
      return c;
  }
}

}  // namespace

// A blank is 32, octal 040, and becomes "\040"; a line feed becomes "\012", which keeps an entry
// on one line of the file. Bytes above 0x7f are copied as they are.
std::string EncodedHistoryLine(std::string_view line) {
  std::string encoded;
  encoded.reserve(line.size());
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      encoded += "\\\\";
    } else if (byte <= ' ' || byte == 0x7f) {
      encoded += '\\';
      encoded += static_cast<char>('0' + (byte >> 6));
      encoded += static_cast<char>('0' + ((byte >> 3) & 7));
      encoded += static_cast<char>('0' + (byte & 7));
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::string DecodedHistoryLine(std::string_view encoded) {
  std::string line;
  line.reserve(encoded.size());
  std::size_t i = 0;
  const auto more = [&] { return i < encoded.size(); };
  while (more()) {
    const char c = encoded[i++];
    // A backslash at the very end has nothing to escape and is kept as itself.
    if (c != '\\' || !more()) {
      line += c;
      continue;
    }
    const char escape = encoded[i++];
    if (IsOctal(escape)) {  // "\040": up to three octal digits
      int value = escape - '0';
      // Stopping at three digits keeps a digit that follows the escape: "\0401" is a blank and
      // then "1".
      for (int digits = 1; digits < 3 && more() && IsOctal(encoded[i]); ++digits) {
        value = value * 8 + (encoded[i++] - '0');
      }
      line += static_cast<char>(value);
    } else if (escape == 'x' && more() && HexValue(encoded[i]) >= 0) {  // "\x1b"
      int value = HexValue(encoded[i++]);
      if (more() && HexValue(encoded[i]) >= 0) value = value * 16 + HexValue(encoded[i++]);
      line += static_cast<char>(value);
    } else if (escape == 'M' && i + 1 < encoded.size() && encoded[i] == '-') {  // "\M-a"
      // Sets the top bit: 'a' (0x61) becomes 0xe1.
      line += static_cast<char>(encoded[i + 1] | '\x80');
      i += 2;
    } else if (escape == 'M' && i + 1 < encoded.size() && encoded[i] == '^') {  // "\M^A"
      line += static_cast<char>(Control(encoded[i + 1]) | '\x80');
      i += 2;
    } else if (escape == '^' && more()) {  // "\^A", "\^?"
      line += Control(encoded[i++]);
    } else if (escape != '$') {  // "\$" marks nothing
      line += CEscape(escape);
    }
  }
  // libedit keeps an entry as a C string: it ends at a NUL.
  line.resize(std::min(line.find('\0'), line.size()));
  return line;
}

History ReadHistory(const core::FileAt& file) {
  History history;
  const core::WholeFile read =
      core::ReadWholeFile(file, kLargestHistoryFile, core::LinkAtName::Refused);
  if (read.outcome == core::WholeFile::Outcome::Failed) {
    history.unreadable = read.why;
    return history;
  }
  // A view into read.bytes, so read has to outlive the loop below. An empty file counts as an
  // empty history, not as an unreadable one.
  std::string_view text = read.bytes;
  if (text.empty()) return history;
  if (text.substr(0, text.find('\n')) != kFirstLine) {
    history.unreadable =
        "it does not begin with " + std::string(kFirstLine) + ", as a history does";
    return history;
  }
  // A file may hold the first line without its line feed: 12 bytes, where 13 would be removed.
  // Removing more than there is would be undefined, hence the min here and in the loop.
  text.remove_prefix(std::min(text.size(), kFirstLine.size() + 1));
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string line = DecodedHistoryLine(text.substr(0, end));
    text.remove_prefix(std::min(text.size(), end + 1));
    if (line.empty()) continue;
    history.lines.push_back(std::move(line));
    if (history.lines.size() > kHistoryEntries) history.lines.pop_front();
  }
  return history;
}

std::string WriteHistory(const core::FileAt& file, const std::deque<std::string>& lines) {
  // The newest lines first, as long as they fit; a line too long to fit is left out.
  std::vector<std::string> kept;
  // Starts with the first line and its line feed, so that the limit covers the whole file.
  std::size_t size = kFirstLine.size() + 1;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    std::string encoded = EncodedHistoryLine(*line);
    // Goes on instead of stopping, since an older but shorter line may still fit.
    if (size + encoded.size() + 1 > kLargestHistoryFile) continue;
    size += encoded.size() + 1;
    kept.push_back(std::move(encoded));
  }
  std::string text;
  text.reserve(size);
  text.append(kFirstLine).push_back('\n');
  for (auto line = kept.rbegin(); line != kept.rend(); ++line) text.append(*line).push_back('\n');
  return core::ReplaceFile(file, text, core::Durability::Flushed);
}

}  // namespace console
