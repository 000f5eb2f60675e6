#include "store/ini_text.h"

#include <algorithm>

namespace store {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The part of text from index on, empty when index lies beyond it.
std::string_view From(std::string_view text, std::size_t index) {
  return index < text.size() ? text.substr(index) : std::string_view();
}

// Replaces every run of three or more line breaks in a row by two, so that no two blank lines
// follow each other.
void CollapseBlankRuns(std::string& text) {
  constexpr std::string_view kThree = "\r\n\r\n\r\n";
  while (text.find(kThree) != std::string::npos) {
    std::string shorter;
    shorter.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(kThree); at != std::string::npos;
         at = text.find(kThree, from)) {
      shorter.append(text, from, at - from).append("\r\n\r\n");
      from = at + kThree.size();
    }
    shorter.append(text, from);
    text = std::move(shorter);
  }
}

// The tidy-up after every write. text starts with the CR LF put in front of the file's text.
std::string CleanUp(std::string text) {
  text.erase(0, 1);
  CollapseBlankRuns(text);
  while (!text.empty() && IniIsTrimmed(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && IniIsTrimmed(text[start])) ++start;
  text.erase(0, start);
  text.append(kLineBreak);
  return text;  // not the append's reference, which would be copied
}

}  // namespace

bool IniHasOnlyLineBreakPairs(std::string_view text) {
  if (text.empty()) return true;
  if (text.front() == '\n' || text.back() == '\r') return false;
  // A CR at each place just before an LF and nowhere else; one plain pass that the compiler can
  // widen, since a snapshot of many players is millions of bytes.
  unsigned unpaired = 0;
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    unpaired |= static_cast<unsigned>((text[at] == '\r') != (text[at + 1] == '\n'));
  }
  return unpaired == 0;
}

namespace {

// The text with each CR LF, lone CR and lone LF as CR LF.
std::string WithLineBreakPairs(std::string_view bytes) {
  // Each lone CR or LF takes a byte more: the room is made once, at the text's size.
  std::size_t lone = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const bool cr = bytes[at] == '\r';
    const bool lf = bytes[at] == '\n';
    lone += static_cast<std::size_t>((cr && (at + 1 == bytes.size() || bytes[at + 1] != '\n')) ||
                                     (lf && (at == 0 || bytes[at - 1] != '\r')));
  }
  std::string text;
  text.reserve(bytes.size() + lone);
  // The next CR and the next LF, each looked for again only once passed, so that a text of one
  // kind of break is not searched for the other at every line.
  std::size_t cr = bytes.find('\r');
  std::size_t lf = bytes.find('\n');
  std::size_t from = 0;
  for (;;) {
    if (cr < from) cr = bytes.find('\r', from);
    if (lf < from) lf = bytes.find('\n', from);
    const std::size_t at = std::min(cr, lf);
    if (at == std::string_view::npos) break;
    text.append(bytes.substr(from, at - from)).append(kLineBreak);
    from = at + 1;
    if (at == cr && from < bytes.size() && bytes[from] == '\n') ++from;
  }
  text.append(bytes.substr(from));
  return text;
}

}  // namespace

std::size_t IniLeadingSkip(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t skip = 0;
  for (;;) {
    if (skip < bytes.size() && IniIsTrimmed(bytes[skip])) {
      ++skip;
    } else if (bytes.substr(skip).starts_with(kByteOrderMark)) {
      skip += kByteOrderMark.size();
    } else {
      return skip;
    }
  }
}

void IniMakeTextOfFile(std::string& bytes) {
  const std::size_t skip = IniLeadingSkip(bytes);
  // As every write leaves it: the text is the bytes themselves.
  if (IniHasOnlyLineBreakPairs(std::string_view(bytes).substr(skip))) {
    bytes.erase(0, skip);
    return;
  }
  bytes = WithLineBreakPairs(std::string_view(bytes).substr(skip));
}

std::string IniTextOfFile(std::string_view bytes) {
  std::string text(bytes);
  IniMakeTextOfFile(text);
  return text;
}

std::string IniLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool IniSameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::string IniHeaderLine(std::string_view section) {
  std::string line;
  line.reserve(section.size() + 2);
  return line.append("[").append(section).append("]");
}

std::string_view IniNextLine(std::string_view text, std::size_t& start) {
  const std::size_t cr = text.find('\r', start);
  const std::string_view line = text.substr(start, cr - start);
  start = cr == std::string_view::npos ? text.size()
                                       : cr + (From(text, cr + 1).starts_with('\n') ? 2 : 1);
  return line;
}

std::string IniTextRead(std::string_view text, std::string_view section, std::string_view key) {
  const std::string header = IniHeaderLine(IniLower(section));
  const std::string entry = IniLower(key) + "=";
  bool inSection = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::string_view line = IniNextLine(text, start);
    const std::string lower = IniLower(line);
    const bool boundary = lower.starts_with('[');
    if (boundary) inSection = lower == header;
    if (!boundary && inSection && lower.starts_with(entry)) {
      return std::string(line.substr(entry.size()));
    }
  }
  return {};
}

namespace {

// The text with a CR LF in front, as the write's searches see it, without a copy of the text.
class PaddedText {
 public:
  explicit PaddedText(std::string_view text) : text_(text) {}
  [[nodiscard]] std::size_t Size() const { return kLineBreak.size() + text_.size(); }
  // Appends the part from from up to to (or the end) to out.
  void AppendPart(std::string& out, std::size_t from,
                  std::size_t to = std::string_view::npos) const {
    to = std::min(to, Size());
    if (from < kLineBreak.size()) {
      out.append(kLineBreak.substr(from, std::min(to, kLineBreak.size()) - from));
      from = kLineBreak.size();
    }
    if (from < to) out.append(text_.substr(from - kLineBreak.size(), to - from));
  }
  [[nodiscard]] std::string Lower() const {
    std::string lower;
    lower.reserve(Size());
    lower.append(kLineBreak).append(text_);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
  }

 private:
  std::string_view text_;
};

// The text with the entry's line written in, before the tidy-up. The searches run on the
// lower-cased copy; positions found there hold for the text with the CR LF in front, which lets a
// header on the first line match like any other. The copy is gone when the tidy-up runs, so that a
// write holds at most two texts of the file's size besides the text itself.
std::string Edited(const PaddedText& padded, std::string_view section, std::string_view key,
                   std::string_view line) {
  std::string written;
  // Room for the longest outcome and for the CR LF that the tidy-up adds at the end.
  written.reserve(padded.Size() + section.size() + line.size() + 5 * kLineBreak.size());
  const std::string header = std::string(kLineBreak) + IniHeaderLine(IniLower(section)) + "\r";
  const std::string keyStart = std::string("\n").append(IniLower(key)).append("=");
  const std::string lower = padded.Lower();
  const std::size_t headerAt = lower.find(header);
  if (headerAt == std::string::npos) {  // a new section goes at the end
    padded.AppendPart(written, 0);
    written.append("\r\n\r\n").append(IniHeaderLine(section)).append(kLineBreak).append(line);
    return written;
  }
  // afterHeader is normally the LF that ends the header line; the section ends at the next
  // line that begins with "[", or at the end of the text.
  const std::size_t afterHeader = headerAt + header.size();
  const std::size_t nextHeader = lower.find("\n[", afterHeader);
  const std::size_t sectionEnd = nextHeader == std::string::npos ? lower.size() : nextHeader + 1;
  const std::size_t keyAt = lower.find(keyStart, headerAt);
  if (keyAt == std::string::npos || keyAt > sectionEnd) {  // a new key goes under the header
    padded.AppendPart(written, 0, afterHeader + 1);
    written.append(line).append(kLineBreak);
    padded.AppendPart(written, afterHeader + 1);
    return written;
  }
  // The key's whole line is replaced; without a CR after it, up to the end of the text.
  const std::size_t lineEnd = lower.find('\r', keyAt);
  padded.AppendPart(written, 0, keyAt + 1);
  written.append(line);
  if (lineEnd != std::string::npos) padded.AppendPart(written, lineEnd);
  return written;
}

}  // namespace

std::string IniTextWrite(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value);
  return CleanUp(Edited(PaddedText(text), section, key, line));
}

}  // namespace store
