#include "store/ini_document.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "store/ini_text.h"

namespace store {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Every CR starts a CR LF and every LF ends one, so the text is plain lines.
bool HasOnlyLineBreakPairs(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

// An entry whose write touches one line only: its texts hold no line break, and its key can
// only match the start of a body line ("=" inside a key or "[" in front would reach further).
bool TouchesOneLine(const IniEntry& entry) {
  const auto noBreak = [](std::string_view text) {
    return text.find_first_of(kLineBreak) == std::string_view::npos;
  };
  return noBreak(entry.section) && noBreak(entry.key) && noBreak(entry.value) &&
         entry.key.find('=') == std::string::npos && !entry.key.starts_with('[');
}

// The lower-cased key that a body line "key=value" offers, if it has an "=".
std::optional<std::string> LineKey(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return IniLower(line.substr(0, equals));
}

// The tidy-up strips control characters from the end of the text, so from a new last line.
void TrimTrailingControls(std::string& line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= 13) line.pop_back();
}

// A text that a write has tidied up, as lines: the lines before the first line that begins with
// "[", then one block for each such line with the lines under it. Positions of body lines are
// ids that stay fixed while lines are added at the front.
class LineDocument {
 public:
  explicit LineDocument(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find(kLineBreak, start);
      AddLine(text.substr(start, end - start));
      start = end == std::string_view::npos ? text.size() : end + kLineBreak.size();
    }
  }

  void Apply(const IniEntry& entry) {
    std::string line = entry.key + "=" + entry.value;
    const std::string lowerKey = IniLower(entry.key);
    const auto found = sections_.find(IniHeaderLine(IniLower(entry.section)));
    if (found == sections_.end()) {
      // The blank line before the new header is the one that the tidy-up leaves.
      blocks_.back().body.emplace_back();
      StartBlock(IniHeaderLine(entry.section));
      AddBodyLine(std::move(line), lowerKey);
      TrimTrailingControls(blocks_.back().body.back());
      return;
    }
    Block& block = blocks_[found->second];
    const bool lastBlock = &block == &blocks_.back();
    const auto known = block.firstLine.find(lowerKey);
    if (known == block.firstLine.end()) {
      block.body.push_front(std::move(line));
      block.firstLine.emplace(lowerKey, --block.frontId);
      if (lastBlock && block.body.size() == 1) TrimTrailingControls(block.body.front());
      return;
    }
    const auto at = static_cast<std::size_t>(known->second - block.frontId);
    block.body[at] = std::move(line);
    if (lastBlock && at + 1 == block.body.size()) TrimTrailingControls(block.body[at]);
  }

  [[nodiscard]] std::string Text() const {
    std::size_t size = 0;
    for (const Block& block : blocks_) {
      if (block.header) size += block.header->size() + kLineBreak.size();
      for (const std::string& line : block.body) size += line.size() + kLineBreak.size();
    }
    std::string text;
    text.reserve(size);
    for (const Block& block : blocks_) {
      if (block.header) text.append(*block.header).append(kLineBreak);
      for (const std::string& line : block.body) text.append(line).append(kLineBreak);
    }
    return text;
  }

 private:
  struct Block {
    std::optional<std::string> header;  // none for the lines before the first header
    std::deque<std::string> body;
    std::ptrdiff_t frontId = 0;  // the id of body.front()
    // The lower-cased key of each body line "key=value" to the id of its first line.
    std::unordered_map<std::string, std::ptrdiff_t> firstLine;
  };

  void AddLine(std::string_view line) {
    if (line.starts_with('[')) {
      StartBlock(std::string(line));
      return;
    }
    if (const auto key = LineKey(line)) {
      AddBodyLine(std::string(line), *key);
    } else {
      blocks_.back().body.emplace_back(line);
    }
  }

  void StartBlock(std::string header) {
    sections_.try_emplace(IniLower(header), blocks_.size());
    blocks_.push_back(Block{std::move(header), {}, 0, {}});
  }

  void AddBodyLine(std::string line, const std::string& lowerKey) {
    Block& block = blocks_.back();
    const std::ptrdiff_t id = block.frontId + static_cast<std::ptrdiff_t>(block.body.size());
    block.firstLine.try_emplace(lowerKey, id);
    block.body.push_back(std::move(line));
  }

  std::vector<Block> blocks_ = std::vector<Block>(1);
  std::unordered_map<std::string, std::size_t> sections_;  // lower-cased header to first block
};

}  // namespace

std::string IniTextWriteAll(std::string_view text, std::span<const IniEntry> entries) {
  if (entries.empty()) return std::string(text);
  const IniEntry& first = entries.front();
  std::string written = IniTextWrite(text, first.section, first.key, first.value);
  const auto rest = entries.subspan(1);
  // The first write has tidied the text up; one-line edits keep it tidy, so lines suffice.
  if (HasOnlyLineBreakPairs(written) && std::ranges::all_of(rest, TouchesOneLine)) {
    LineDocument document(written);
    for (const IniEntry& entry : rest) document.Apply(entry);
    return document.Text();
  }
  for (const IniEntry& entry : rest) {
    written = IniTextWrite(written, entry.section, entry.key, entry.value);
  }
  return written;
}

}  // namespace store
