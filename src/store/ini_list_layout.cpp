#include "store/ini_list_layout.h"

#include <algorithm>

#include "store/ini_key_index.h"

namespace store {
namespace {

// More sections than a snapshot and a few hand-made ones: the general rules serve such a text.
constexpr std::size_t kMostSections = 16;

// The first CR or LF from at on, or end.
const char* FindLineBreak(const char* at, const char* const end) {
  return std::find_if(at, end, [](char c) { return c == '\r' || c == '\n'; });
}

// Whether a CR LF starts at at.
bool IsLineBreak(const char* at, const char* end) {
  return end - at >= 2 && at[0] == '\r' && at[1] == '\n';
}

// Moves start past the entries of the numbers from top - 1 down to 0, one a line: each line the
// number's decimal digits, counted down, "=", a value and CR LF. False when a line is not the next
// entry. Inline byte loops, for the hundreds of thousands of short lines of a large snapshot.
bool SkipNumberedLines(std::string_view text, std::size_t& start, std::size_t top) {
  const char* at = text.data() + start;
  const char* const end = text.data() + text.size();
  IniNextKey key(top);
  for (std::size_t number = top; number-- > 0;) {
    if (!key.StartsAt(at, end)) return false;
    at += key.Size();
    at = FindLineBreak(at, end);
    if (!IsLineBreak(at, end)) return false;
    at += 2;
    if (number > 0) key.Down();
  }
  start = static_cast<std::size_t>(at - text.data());
  return true;
}

// The lines of a text in plain CR LF lines, one by one.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  [[nodiscard]] bool AtEnd() const { return start_ == text_.size(); }
  [[nodiscard]] std::size_t Position() const { return start_; }
  // Moves past the entries of the numbers from top - 1 down to 0; false when they do not follow.
  bool SkipNumbered(std::size_t top) {
    lines_ += top;
    return SkipNumberedLines(text_, start_, top);
  }
  [[nodiscard]] std::size_t Count() const { return lines_; }  // how many have been passed
  // The next line without its break; nothing at the end of the text or for a last line without
  // a break.
  std::optional<std::string_view> Next() {
    const char* const start = text_.data() + start_;
    const char* const end = text_.data() + text_.size();
    const char* const lineEnd = FindLineBreak(start, end);
    if (!IsLineBreak(lineEnd, end)) return std::nullopt;
    const std::string_view line(start, static_cast<std::size_t>(lineEnd - start));
    start_ += line.size() + 2;
    ++lines_;
    return line;
  }

 private:
  std::string_view text_;
  std::size_t start_ = 0;
  std::size_t lines_ = 0;
};

// The section whose header is the next line: the header, the numbered entries from the highest
// down, and the last entry. Nothing when the lines do not have that form.
std::optional<IniListLayout::Section> ReadSection(std::string_view text, Lines& lines) {
  IniListLayout::Section section;
  const std::size_t start = lines.Position();
  const std::optional<std::string_view> header = lines.Next();
  if (!header || header->size() < 2 || header->front() != '[' || header->back() != ']') {
    return std::nullopt;
  }
  section.header = *header;
  section.name = header->substr(1, header->size() - 2);
  std::optional<std::string_view> line = lines.Next();
  if (!line) return std::nullopt;
  const std::size_t numberedStart = lines.Position() - line->size() - 2;
  const std::size_t equals = line->find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  if (const auto top = IniKeyIndex::NumberOf(line->substr(0, equals))) {
    section.count = *top + 1;
    if (!lines.SkipNumbered(*top)) return std::nullopt;
    line = lines.Next();
    if (!line) return std::nullopt;
  }
  const std::size_t lastStart = lines.Position() - line->size() - 2;
  section.numbered = text.substr(numberedStart, lastStart - numberedStart);
  // The last entry: a key that is no number, and no line that a "[" would make a boundary.
  const std::size_t lastEquals = line->find('=');
  if (lastEquals == std::string_view::npos || lastEquals == 0 || line->front() == '[') {
    return std::nullopt;
  }
  section.lastKey = line->substr(0, lastEquals);
  if (std::all_of(section.lastKey.begin(), section.lastKey.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  section.lastValue = line->substr(lastEquals + 1);
  section.whole = text.substr(start, lines.Position() - start);
  return section;
}

}  // namespace

std::optional<IniListLayout> IniListLayout::Of(std::string_view text) {
  // The last line ends in no control character: the tidy-up of a write would strip it.
  if (text.size() >= 3 && IniIsTrimmed(text[text.size() - 3])) return std::nullopt;
  IniListLayout layout;
  Lines lines(text);
  while (!lines.AtEnd()) {
    if (layout.sections_.size() == kMostSections) return std::nullopt;
    const std::optional<Section> section = ReadSection(text, lines);
    if (!section) return std::nullopt;
    for (const Section& other : layout.sections_) {
      if (IniSameName(other.name, section->name)) return std::nullopt;
    }
    layout.sections_.push_back(*section);
    layout.lines_ = lines.Count();
    if (lines.AtEnd()) break;
    // One blank line, then the next header.
    if (const std::optional<std::string_view> blank = lines.Next();
        !blank || !blank->empty() || lines.AtEnd()) {
      return std::nullopt;
    }
  }
  return layout;
}

const IniListLayout::Section* IniListLayout::Find(std::string_view name) const {
  const auto found = std::find_if(sections_.begin(), sections_.end(),
                                  [name](const Section& s) { return IniSameName(s.name, name); });
  return found == sections_.end() ? nullptr : &*found;
}

std::string_view IniListLayout::Read(std::string_view section, std::string_view key) const {
  const Section* found = Find(section);
  if (found == nullptr) return {};
  if (const auto number = IniKeyIndex::NumberOf(key)) {
    std::string_view value;
    ForNumbered(section, *number + 1, [&value, number](std::size_t at, std::string_view v, bool) {
      if (at == *number) value = v;
    });
    return value;
  }
  return IniSameName(key, found->lastKey) ? found->lastValue : std::string_view();
}

}  // namespace store
