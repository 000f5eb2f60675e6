#include "store/ini_document.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/position_index.h"
#include "store/ini_text.h"

namespace store {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Every CR starts a CR LF and every LF ends one, so the text is plain lines.
bool HasOnlyLineBreakPairs(std::string_view text) {
  std::size_t pairs = 0;
  for (std::size_t at = text.find('\r'); at != std::string_view::npos;
       at = text.find('\r', at + 2)) {
    if (at + 1 == text.size() || text[at + 1] != '\n') return false;
    ++pairs;
  }
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) == pairs;
}

// A text as the tidy-up after a write leaves it: plain lines, the first and the last not starting
// or ending with a character of code 13 or less, one CR LF at the end, never two blank lines in a
// row.
bool IsTidy(std::string_view text) {
  const auto control = [](char c) { return static_cast<unsigned char>(c) <= 13; };
  return text.size() > kLineBreak.size() && text.ends_with(kLineBreak) && !control(text.front()) &&
         !control(text[text.size() - kLineBreak.size() - 1]) &&
         text.find("\r\n\r\n\r\n") == std::string_view::npos && HasOnlyLineBreakPairs(text);
}

// An entry whose write touches one line only: its texts hold no line break, and its key can
// only match the start of a body line ("=" inside a key or "[" in front would reach further).
bool TouchesOneLine(const IniEntry& entry) {
  return !IniHasLineBreak(entry.section) && !IniHasLineBreak(entry.key) &&
         !IniHasLineBreak(entry.value) && entry.key.find('=') == std::string_view::npos &&
         !entry.key.starts_with('[');
}

// The tidy-up strips control characters from the end of the text, so from a new last line.
void TrimTrailingControls(std::string_view& line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= 13) line.remove_suffix(1);
}

// Room for the lines that writes make, in large pieces that never move, so that lines can be
// views of it as they are of the text.
class LineStore {
 public:
  // The parts, one after the other, kept as one line.
  std::string_view Keep(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    if (pieces_.empty() || pieces_.back().capacity() - pieces_.back().size() < size) {
      pieces_.emplace_back().reserve(std::max(size, kPiece));
    }
    std::string& piece = pieces_.back();
    const std::size_t start = piece.size();
    for (const std::string_view part : parts) piece.append(part);
    return std::string_view(piece).substr(start);
  }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::deque<std::string> pieces_;
};

// A text that a write has tidied up, as lines: the lines before the first line that begins with
// "[", then one block for each such line with the lines under it. Lines are views of the text or
// of the store; positions of body lines are ids that stay fixed while lines are added at the
// front.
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
    std::string_view line = store_.Keep({entry.key, "=", entry.value});
    std::string loweredKey;
    const std::string_view lowerKey = IniLowered(entry.key, loweredKey);
    const std::optional<std::size_t> found = BlockOf(entry.section);
    if (!found) {
      // The blank line before the new header is the one that the tidy-up leaves.
      blocks_.back().body.emplace_back();
      StartBlock(store_.Keep({"[", entry.section, "]"}));
      TrimTrailingControls(line);
      AddBodyLine(line, lowerKey);
      return;
    }
    Block& block = blocks_[*found];
    const bool lastBlock = &block == &blocks_.back();
    const std::ptrdiff_t known = block.keys.AddFirst(block.idOf.size(), lowerKey);
    if (known < 0) {
      if (lastBlock && block.body.empty()) TrimTrailingControls(line);
      block.body.push_front(line);
      block.idOf.push_back(--block.frontId);
      return;
    }
    const auto at =
        static_cast<std::size_t>(block.idOf[static_cast<std::size_t>(known)] - block.frontId);
    if (lastBlock && at + 1 == block.body.size()) TrimTrailingControls(line);
    block.body[at] = line;
  }

  [[nodiscard]] std::string Text() const {
    std::size_t size = 0;
    for (const Block& block : blocks_) {
      if (block.header) size += block.header->size() + kLineBreak.size();
      for (const std::string_view line : block.body) size += line.size() + kLineBreak.size();
    }
    std::string text;
    text.reserve(size);
    for (const Block& block : blocks_) {
      if (block.header) text.append(*block.header).append(kLineBreak);
      for (const std::string_view line : block.body) text.append(line).append(kLineBreak);
    }
    return text;
  }

 private:
  struct Block {
    std::optional<std::string_view> header;  // none for the lines before the first header
    std::deque<std::string_view> body;
    std::ptrdiff_t frontId = 0;  // the id of body.front()
    // The lower-cased key of each body line "key=value", and the id of its first line.
    core::PositionIndex keys;
    std::vector<std::ptrdiff_t> idOf;
  };

  void AddLine(std::string_view line) {
    if (line.starts_with('[')) {
      StartBlock(line);
      return;
    }
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      std::string lowered;
      AddBodyLine(line, IniLowered(line.substr(0, equals), lowered));
    } else {
      blocks_.back().body.push_back(line);
    }
  }

  void StartBlock(std::string_view header) {
    sections_.try_emplace(IniLower(header), blocks_.size());
    blocks_.emplace_back().header = header;
    lastSection_.reset();
  }

  // The first block of the section, if any. Entries come a section at a time: the last one
  // asked for is remembered.
  std::optional<std::size_t> BlockOf(std::string_view section) {
    if (lastSection_ && lastSection_->first == section) return lastSection_->second;
    const auto found = sections_.find(IniLower(IniHeaderLine(section)));
    if (found == sections_.end()) return std::nullopt;
    lastSection_.emplace(std::string(section), found->second);
    return found->second;
  }

  void AddBodyLine(std::string_view line, std::string_view lowerKey) {
    Block& block = blocks_.back();
    const std::ptrdiff_t id = block.frontId + static_cast<std::ptrdiff_t>(block.body.size());
    if (block.keys.AddFirst(block.idOf.size(), lowerKey) < 0) block.idOf.push_back(id);
    block.body.push_back(line);
  }

  LineStore store_;
  std::deque<Block> blocks_ = std::deque<Block>(1);        // a deque: blocks never move
  std::unordered_map<std::string, std::size_t> sections_;  // lower-cased header to first block
  std::optional<std::pair<std::string, std::size_t>> lastSection_;
};

}  // namespace

std::string IniTextWriteAll(std::string_view text, std::span<const IniEntry> entries) {
  if (entries.empty()) return std::string(text);
  const auto applied = [](std::string_view tidy, std::span<const IniEntry> edits) {
    LineDocument document(tidy);
    for (const IniEntry& entry : edits) document.Apply(entry);
    return document.Text();
  };
  // A text that a write leaves tidy, as the last snapshot is, needs no tidy-up of its own.
  if (IsTidy(text) && std::ranges::all_of(entries, TouchesOneLine)) return applied(text, entries);
  const IniEntry& first = entries.front();
  std::string written = IniTextWrite(text, first.section, first.key, first.value);
  const auto rest = entries.subspan(1);
  // The first write has tidied the text up; one-line edits keep it tidy, so lines suffice.
  if (HasOnlyLineBreakPairs(written) && std::ranges::all_of(rest, TouchesOneLine)) {
    return applied(written, rest);
  }
  for (const IniEntry& entry : rest) {
    written = IniTextWrite(written, entry.section, entry.key, entry.value);
  }
  return written;
}

}  // namespace store
