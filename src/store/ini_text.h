// The INI text rules on the 8-bit file text: one key read, one key written. Each call works on
// the whole text in one plain pass; this is the reference that the faster models must match.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// The value of the first entry "key=value" inside a section [section], matched without regard
// to ASCII case, or the empty text. Lines end at CR LF or at a lone CR; a section runs from its
// header to the next line that begins with "[".
std::string IniTextRead(std::string_view text, std::string_view section, std::string_view key);

// The whole new text after setting key to value in section: an existing entry is replaced in
// place, a new key goes directly under the header, a new section is appended after a blank line.
// The result has no blank-line runs, no leading or trailing control characters, and one final
// CR LF.
std::string IniTextWrite(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

// How many bytes at the start of a file's bytes its text leaves out: UTF-8 byte order marks (EF BB
// BF), which some editors put in front, and characters of code 13 or less, which every write
// strips, in any order.
std::size_t IniLeadingSkip(std::string_view bytes);

// The text of a file's bytes as the rules work on it: every line break, CR LF, a lone LF (an
// editor's hand edit) or a lone CR, as CR LF, and without what IniLeadingSkip counts at its start:
// a header behind a byte order mark or a NUL byte is then a header for reads as it will be after
// the next write, which writes no mark, and a write finds the sections that a read finds.
std::string IniTextOfFile(std::string_view bytes);
// The same in place, which leaves a text already in that form, as every write leaves it, uncopied.
void IniMakeTextOfFile(std::string& bytes);

// The line of a text that starts at start, as reads see lines: each ends at CR LF or at a lone
// CR, and a lone LF stays inside. Moves start past the line and its break.
std::string_view IniNextLine(std::string_view text, std::size_t& start);

// Whether every CR of the text starts a CR LF and every LF ends one, so that it is plain lines.
bool IniHasOnlyLineBreakPairs(std::string_view text);

// Whether the text holds a CR or an LF. Inline and without early exit: it is asked of every key
// and value of a batch, mostly short.
inline bool IniHasLineBreak(std::string_view text) {
  unsigned breaks = 0;
  for (const char c : text)
    breaks |= static_cast<unsigned>(c == '\r') | static_cast<unsigned>(c == '\n');
  return breaks != 0;
}

// Whether the tidy-up after every write strips the character from the ends of the text: a code of
// 13 or less (CR, LF, tab and the other control characters below them).
inline bool IniIsTrimmed(char c) {
  constexpr unsigned char kLastTrimmed = '\r';
  return static_cast<unsigned char>(c) <= kLastTrimmed;
}

// ASCII lower case; every other byte is kept.
std::string IniLower(std::string_view text);

// Whether two texts are equal without regard to ASCII case.
bool IniSameName(std::string_view a, std::string_view b);

// The same as a view: of the text itself when it has no capital letter, else of its lower-cased
// copy in lowered. Inline: every key of a text and of a batch is asked.
inline std::string_view IniLowered(std::string_view text, std::string& lowered) {
  unsigned capitals = 0;
  for (const char c : text) capitals |= static_cast<unsigned>(c >= 'A' && c <= 'Z');
  if (capitals == 0) return text;
  lowered = IniLower(text);
  return lowered;
}

// The lower-cased key of a line "key=value" (the part before its first "="), as IniLowered gives
// it, or nothing for a line without "=".
inline std::optional<std::string_view> IniLineKey(std::string_view line, std::string& lowered) {
  unsigned capitals = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '=') {
      if (capitals == 0) return line.substr(0, at);
      lowered = IniLower(line.substr(0, at));
      return lowered;
    }
    capitals |= static_cast<unsigned>(c >= 'A' && c <= 'Z');
  }
  return std::nullopt;
}

// The header line of a section: "[", the name and "]".
std::string IniHeaderLine(std::string_view section);

}  // namespace store
