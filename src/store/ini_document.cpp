#include "store/ini_document.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "store/ini_key_index.h"
#include "store/ini_text.h"

namespace store {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// A text as the tidy-up after a write leaves it: plain lines, the first and the last not starting
// or ending with a character of code 13 or less, one CR LF at the end, never two blank lines in a
// row.
bool IsTidy(std::string_view text) {
  if (text.size() <= kLineBreak.size() || !text.ends_with(kLineBreak) ||
      IniIsTrimmed(text.front()) || IniIsTrimmed(text[text.size() - kLineBreak.size() - 1]) ||
      !IniHasOnlyLineBreakPairs(text)) {
    return false;
  }
  // In plain lines two blank lines in a row are three LFs two bytes apart; one pass that the
  // compiler can widen.
  unsigned blankRun = 0;
  for (std::size_t at = 0; at + 4 < text.size(); ++at) {
    blankRun |= static_cast<unsigned>(text[at] == '\n') &
                static_cast<unsigned>(text[at + 2] == '\n') &
                static_cast<unsigned>(text[at + 4] == '\n');
  }
  return blankRun == 0;
}

// An entry whose write touches one line only: its texts hold no line break, and its key can
// only match the start of a body line ("=" inside a key or "[" in front would reach further).
// Entries come a section at a time, each naming the same text: it is looked at once.
bool AllTouchOneLine(std::span<const IniEntry> entries) {
  std::string_view section;
  for (const IniEntry& entry : entries) {
    if (entry.section.data() != section.data() || entry.section.size() != section.size()) {
      if (IniHasLineBreak(entry.section)) return false;
      section = entry.section;
    }
    unsigned reaching = 0;  // a line break or "=" in the key
    for (const char c : entry.key) {
      reaching |= static_cast<unsigned>(c == '\r') | static_cast<unsigned>(c == '\n') |
                  static_cast<unsigned>(c == '=');
    }
    if (reaching != 0 || entry.key.starts_with('[') || IniHasLineBreak(entry.value)) return false;
  }
  return true;
}

// The tidy-up strips control characters from the end of the text, so from a new last line.
void TrimTrailingControls(std::string_view& line) {
  while (!line.empty() && IniIsTrimmed(line.back())) line.remove_suffix(1);
}

// Room for the lines that writes make, in large buffers that never move, so that lines can be
// views of it as they are of the text.
class LineStore {
 public:
  // The parts, one after the other, kept as one line.
  std::string_view Keep(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    if (buffers_.empty() || buffers_.back().capacity() - buffers_.back().size() < size) {
      buffers_.emplace_back().reserve(std::max(size, kBufferSize));
    }
    std::string& buffer = buffers_.back();
    const std::size_t start = buffer.size();
    for (const std::string_view part : parts) buffer.append(part);
    return std::string_view(buffer).substr(start);
  }

 private:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 20;
  std::deque<std::string> buffers_;
};

// A text that a write has tidied up, as lines: the lines before the first header of a section
// that the entries write, then one block for each such header with the lines under it. Only the
// lines that an entry may replace, the first of each key that an entry writes under the first
// header of its section, are lines of their own; every run of other lines (those of sections that
// no entry writes included) is kept as one view, so that the document takes memory for the
// entries rather than for the lines of the text. Lines are views of the text or of the store;
// body lines have ids that stay fixed while lines are added at the front.
class LineDocument {
 public:
  LineDocument(std::string_view text, std::span<const IniEntry> entries)
      : wantedRoom_(2 * entries.size() + 1),
        numberRoom_(IniNumberedLinesAtMost(text.size()) + wantedRoom_) {
    std::string loweredKey;
    std::string_view section;
    Section* wanted = nullptr;
    for (const IniEntry& entry : entries) {
      // Entries come a section at a time, each naming the same text: it is looked up once.
      if (wanted == nullptr || entry.section.data() != section.data() ||
          entry.section.size() != section.size()) {
        section = entry.section;
        wanted = &sections_[IniLower(IniHeaderLine(section))];
      }
      wanted->keys.AddFirst(0, IniLowered(entry.key, loweredKey), wantedRoom_);
    }
    // Plain lines: each LF ends a CR LF.
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) {
        AddLine(text.substr(start));
        break;
      }
      AddLine(text.substr(start, end - 1 - start));
      start = end + 1;
    }
  }

  void Apply(const IniEntry& entry) {
    std::string loweredKey;
    const std::string_view lowerKey = IniLowered(entry.key, loweredKey);
    const std::optional<std::size_t> found = BlockOf(entry.section);
    if (!found) {
      // The blank line before the new header is the one that the tidy-up leaves.
      blocks_.back().back.emplace_back();
      StartBlock(store_.Keep({"[", entry.section, "]"}),
                 sections_[IniLower(IniHeaderLine(entry.section))]);
      std::string_view line = Line(entry);
      TrimTrailingControls(line);
      AddBodyLine(line, lowerKey);
      return;
    }
    Block& block = blocks_[*found];
    const bool lastBlock = &block == &blocks_.back();
    const std::ptrdiff_t frontId = -1 - static_cast<std::ptrdiff_t>(block.front.size());
    const std::ptrdiff_t known = block.keys.AddFirst(Block::Place(frontId), lowerKey, numberRoom_);
    if (known < 0) {
      std::string_view line = Line(entry);
      if (lastBlock && block.front.empty() && block.back.empty()) TrimTrailingControls(line);
      block.front.push_back(line);
      return;
    }
    const std::ptrdiff_t id = Block::IdAt(known);
    std::string_view& stored = block.Line(id);
    const bool lastLine =
        lastBlock &&
        (block.back.empty() ? id == -1 : static_cast<std::size_t>(id) + 1 == block.back.size());
    // A snapshot mostly writes again what the last one wrote: such a line is kept as it is.
    if (!lastLine && IsLine(stored, entry)) return;
    std::string_view line = Line(entry);
    if (lastLine) TrimTrailingControls(line);
    stored = line;
  }

  [[nodiscard]] std::string Text() const {
    std::size_t size = 0;
    for (const Block& block : blocks_) {
      if (block.header) size += block.header->size() + kLineBreak.size();
      for (const std::string_view line : block.front) size += line.size() + kLineBreak.size();
      for (const std::string_view line : block.back) size += line.size() + kLineBreak.size();
    }
    std::string text(size, '\0');
    char* out = text.data();
    const auto put = [&out](std::string_view line) {
      out = std::copy(line.begin(), line.end(), out);
      out = std::copy(kLineBreak.begin(), kLineBreak.end(), out);
    };
    for (const Block& block : blocks_) {
      if (block.header) put(*block.header);
      std::for_each(block.front.rbegin(), block.front.rend(), put);
      std::for_each(block.back.begin(), block.back.end(), put);
    }
    return text;
  }

 private:
  struct Block {
    std::optional<std::string_view> header;  // none for the lines before the first header
    // The body: the lines added at the front, the latest last, then the others in order. A line
    // of back has its index as id, line i of front has -1 - i. An item of back may be a run of
    // lines, with the line breaks between them.
    std::vector<std::string_view> front;
    std::vector<std::string_view> back;
    // The lower-cased key of each body line "key=value" that an entry writes, at the place of its
    // first line.
    IniKeyIndex keys;
    const IniKeyIndex* wanted = nullptr;  // the keys that the entries write, while reading lines
    bool inRun = false;  // whether the last item of back is a run that the next line extends

    // Ids as places in the key index, which are not negative: a text of at most 64 MiB and the
    // entries of one batch stay far below the shift.
    static constexpr std::ptrdiff_t kPlaceShift = std::ptrdiff_t{1} << 31;
    static std::size_t Place(std::ptrdiff_t id) {
      return static_cast<std::size_t>(id + kPlaceShift);
    }
    static std::ptrdiff_t IdAt(std::ptrdiff_t place) { return place - kPlaceShift; }

    std::string_view& Line(std::ptrdiff_t id) {
      return id < 0 ? front[static_cast<std::size_t>(-1 - id)] : back[static_cast<std::size_t>(id)];
    }
  };

  // The entry's line "key=value", kept in the store.
  std::string_view Line(const IniEntry& entry) {
    return store_.Keep({entry.key, "=", entry.value});
  }

  static bool IsLine(std::string_view line, const IniEntry& entry) {
    return line.size() == entry.key.size() + 1 + entry.value.size() &&
           line.starts_with(entry.key) && line[entry.key.size()] == '=' &&
           line.ends_with(entry.value);
  }

  // A section that the entries write: the keys they write, and its first block once there is one.
  struct Section {
    IniKeyIndex keys;
    std::optional<std::size_t> block;
  };

  // A line of the text, read in order.
  void AddLine(std::string_view line) {
    if (line.starts_with('[')) {
      // Only a line "[name]" can be the header of a section that an entry names.
      if (line.ends_with(']')) {
        std::string lowered;
        const auto found = sections_.find(std::string(IniLowered(line, lowered)));
        if (found != sections_.end() && !found->second.block) {
          StartBlock(line, found->second);
          blocks_.back().wanted = &found->second.keys;
          return;
        }
      }
      blocks_.back().wanted = nullptr;  // the section ends here
      AddToRun(line);
      return;
    }
    Block& block = blocks_.back();
    std::string lowered;
    if (block.wanted != nullptr) {
      if (const std::optional<std::string_view> key = IniLineKey(line, lowered);
          key && block.wanted->Find(*key) >= 0) {
        if (AddBodyLine(line, *key)) return;
      }
    }
    AddToRun(line);
  }

  // Adds a line that no entry replaces: to the run that the lines before it end, if any.
  void AddToRun(std::string_view line) {
    Block& block = blocks_.back();
    if (block.inRun) {
      std::string_view& run = block.back.back();
      run = std::string_view(run.data(),
                             static_cast<std::size_t>(line.data() + line.size() - run.data()));
    } else {
      block.back.push_back(line);
      block.inRun = true;
    }
  }

  void StartBlock(std::string_view header, Section& section) {
    section.block = blocks_.size();
    blocks_.emplace_back().header = header;
    lastSection_.reset();
  }

  // The first block of the section, if any. Entries come a section at a time: the last one
  // asked for is remembered.
  std::optional<std::size_t> BlockOf(std::string_view section) {
    if (lastSection_ && lastSection_->first == section) return lastSection_->second;
    const auto found = sections_.find(IniLower(IniHeaderLine(section)));
    if (found == sections_.end() || !found->second.block) return std::nullopt;
    lastSection_.emplace(std::string(section), *found->second.block);
    return found->second.block;
  }

  // Adds a body line of its own to the last block, unless its key is there already; returns
  // whether it was added.
  bool AddBodyLine(std::string_view line, std::string_view lowerKey) {
    Block& block = blocks_.back();
    if (block.keys.AddFirst(Block::Place(static_cast<std::ptrdiff_t>(block.back.size())), lowerKey,
                            numberRoom_) >= 0) {
      return false;
    }
    block.back.push_back(line);
    block.inRun = false;
    return true;
  }

  // Room for numbered keys: the entries' keys, and in the blocks those of the text that they
  // write.
  std::size_t wantedRoom_;
  std::size_t numberRoom_;
  LineStore store_;
  std::deque<Block> blocks_ = std::deque<Block>(1);    // a deque: blocks never move
  std::unordered_map<std::string, Section> sections_;  // by lower-cased header line
  std::optional<std::pair<std::string, std::size_t>> lastSection_;
};

}  // namespace

std::string IniTextWriteAll(std::string_view text, std::span<const IniEntry> entries) {
  if (entries.empty()) return std::string(text);
  const auto applied = [](std::string_view tidy, std::span<const IniEntry> edits) {
    LineDocument document(tidy, edits);
    for (const IniEntry& entry : edits) document.Apply(entry);
    return document.Text();
  };
  // A text that a write leaves tidy, as the last snapshot is, needs no tidy-up of its own.
  if (IsTidy(text) && AllTouchOneLine(entries)) return applied(text, entries);
  const IniEntry& first = entries.front();
  std::string written = IniTextWrite(text, first.section, first.key, first.value);
  const auto rest = entries.subspan(1);
  // The first write has tidied the text up; one-line edits keep it tidy, so lines suffice.
  if (IniHasOnlyLineBreakPairs(written) && AllTouchOneLine(rest)) {
    return applied(written, rest);
  }
  for (const IniEntry& entry : rest) {
    written = IniTextWrite(written, entry.section, entry.key, entry.value);
  }
  return written;
}

}  // namespace store
