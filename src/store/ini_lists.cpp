#include "store/ini_lists.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "core/numbers.h"
#include "core/state_list.h"
#include "linkkit/code_page.h"
#include "store/ini_list_layout.h"
#include "store/ini_text.h"
#include "store/snapshot_layout.h"

namespace store {

std::string IniFileText(std::string_view text, bool oneLine) {
  std::string bytes =
      linkkit::AsciiRun(text) == text.size() ? std::string(text) : linkkit::ToCodePage(text);
  // A value is one line: a break inside it would start a line of its own in the file.
  if (oneLine) {
    for (const char lineBreak : {'\r', '\n'}) {
      for (std::size_t at = bytes.find(lineBreak); at != std::string::npos;
           at = bytes.find(lineBreak, at + 1)) {
        bytes[at] = ' ';
      }
    }
  }
  return bytes;
}

IniListEntries::IniListEntries(std::span<const IniList> lists, const IniEntry& trailing) {
  std::size_t items = 0;
  std::ptrdiff_t longest = 0;
  for (const IniList& list : lists) {
    items += static_cast<std::size_t>(list.items->Count()) + 1;
    longest = std::max(longest, list.items->Count());
  }
  // Where each key ends in positions.
  std::vector<std::size_t> ends;
  ends.reserve(static_cast<std::size_t>(longest));
  for (std::ptrdiff_t i = 0; i < longest; ++i) {
    positions_.append(core::WholeToText(i));
    ends.push_back(positions_.size());
  }
  const std::string_view positions = positions_;
  entries_.reserve(items + 1);
  for (const IniList& list : lists) {
    entries_.push_back({list.section, kListCountKey,
                        totals_.emplace_back(core::WholeToText(list.items->Count()))});
    std::size_t start = 0;
    for (std::ptrdiff_t i = 0; i < list.items->Count(); ++i) {
      const std::size_t end = ends[static_cast<std::size_t>(i)];
      entries_.push_back({list.section, positions.substr(start, end - start), list.items->View(i)});
      start = end;
    }
  }
  entries_.push_back(trailing);
}

namespace {

constexpr std::string_view kLineBreak = "\r\n";

bool IsName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// A part of the new text, which is its parts in order.
struct TextPart {
  std::string_view kept;                   // bytes kept from the old text, or
  std::string written;                     // bytes written anew, or
  const core::StateList* items = nullptr;  // the lines of these items, the last first
  std::size_t count = 0;                   // how many of them are still to come
};

// The new text, a block at a time, written straight into one buffer: most of it is the lines of
// items, hundreds of thousands of short ones in a large snapshot.
class ListsText final : public core::ByteSource {
 public:
  explicit ListsText(std::vector<TextPart> parts) : parts_(std::move(parts)) {
    buffer_.resize(FirstBlockRoom());
  }

  std::string_view Next() override {
    used_ = 0;
    while (used_ < kBlock && next_ < parts_.size()) {
      TextPart& part = parts_[next_];
      if (part.items != nullptr) {
        if (counting_ != next_ && part.count > 0) {
          key_ = IniNextKey(part.count);
          counting_ = next_;
        }
        while (part.count > 0 && used_ < kBlock) {
          --part.count;
          AddItem(part.items->View(static_cast<std::ptrdiff_t>(part.count)));
          if (part.count > 0) key_.Down();
        }
        if (part.count == 0) ++next_;
      } else if (!part.kept.empty()) {
        const std::size_t size = std::min(part.kept.size(), kBlock - used_);
        Add(part.kept.substr(0, size));
        part.kept.remove_prefix(size);
        if (part.kept.empty()) ++next_;
      } else {
        Add(part.written);
        ++next_;
      }
    }
    return {buffer_.data(), used_};
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;
  static constexpr std::size_t kFirstRoom = std::size_t{1} << 16;
  // A line's room: the key, the word that the key or the item may store beyond its end, the line
  // break.
  static constexpr std::size_t kLineRoom =
      IniNextKey::kLongest + core::kWordBytes + kLineBreak.size();

  // The room that the first block takes, or a little more: made at once, as growing the buffer
  // step by step costs a small snapshot more than making its text. Each line is counted with the
  // room that AddItem asks for, so that a text shorter than a block never grows the buffer.
  [[nodiscard]] std::size_t FirstBlockRoom() const {
    std::size_t room = 0;
    for (const TextPart& part : parts_) {
      room += part.kept.size() + part.written.size();
      for (std::size_t i = 0; i < part.count && room < kBlock; ++i) {
        room += kLineRoom + part.items->View(static_cast<std::ptrdiff_t>(i)).size();
      }
      if (room >= kBlock) break;
    }
    return std::min(room, kBlock + kFirstRoom);
  }

  // Room for size more bytes at the end of the block.
  char* Room(std::size_t size) {
    // Grown only when a block's last line or part is longer than the room left.
    if (used_ + size > buffer_.size()) {
      buffer_.resize(std::max({used_ + size, 2 * buffer_.size(), kFirstRoom}));
    }
    return buffer_.data() + used_;
  }
  void Add(std::string_view bytes) {
    if (bytes.empty()) return;  // an empty view may have no bytes to copy from
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    used_ += bytes.size();
  }

  // The line "key=item" of the key counted down. An item that is file text as it is, as items
  // mostly are, is tested and copied a word at a time; any other is made anew.
  void AddItem(std::string_view item) {
    // The key and the item's last word may each store up to eight bytes beyond their end.
    char* const start = Room(kLineRoom + item.size());
    char* const out = key_.Write(start);
    if (CopyFileText(item, out)) {
      std::memcpy(out + item.size(), kLineBreak.data(), kLineBreak.size());
      used_ += static_cast<std::size_t>(out - start) + item.size() + kLineBreak.size();
      return;
    }
    used_ += static_cast<std::size_t>(out - start);
    Add(IniFileText(item, true));
    Add(kLineBreak);
  }

  // Copies a text that is file text on one line to out (with up to eight bytes after it); false,
  // with out holding anything, for any other text. Tested and copied in one pass, a word at a
  // time (with IniIsFileText's words, 4 to 8 % less time than testing and then memcpy).
  static bool CopyFileText(std::string_view text, char* out) {
    if constexpr (std::endian::native == std::endian::little) {
      std::uint64_t nonFileBytes = 0;
      core::ForEachCoveringWord(text, [&nonFileBytes, out](std::uint64_t word, std::size_t at) {
        nonFileBytes |= IniNonFileBytes(word, true);
        std::memcpy(out + at, &word, sizeof word);
      });
      return nonFileBytes == 0;
    }
    if (!IniIsFileText(text, true)) return false;
    std::copy(text.begin(), text.end(), out);
    return true;
  }

  std::vector<TextPart> parts_;
  std::size_t next_ = 0;
  IniNextKey key_{0};                                    // the key of the next item's line
  std::size_t counting_ = static_cast<std::size_t>(-1);  // the part whose keys key_ counts
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

TextPart Written(std::string bytes) { return TextPart{{}, std::move(bytes)}; }
TextPart Kept(std::string_view bytes) { return TextPart{bytes, {}}; }

// The header line of a new section, and the lines of a list below one.
TextPart NewHeader(std::string_view section) {
  return Written(std::string("[").append(section).append("]").append(kLineBreak));
}
void AddList(std::vector<TextPart>& parts, const core::StateList& items) {
  const auto count = static_cast<std::size_t>(items.Count());
  parts.push_back(TextPart{{}, {}, &items, count});
  parts.push_back(Written(std::string(kListCountKey)
                              .append("=")
                              .append(core::WholeToText(items.Count()))
                              .append(kLineBreak)));
}

// The first lines of numbered entries, up to the line of the number below: those that a shorter
// list leaves as they were.
std::string_view StaleLines(const IniListLayout::Section& section, std::size_t kept) {
  if (kept >= section.count) return {};
  std::size_t end = 0;
  for (std::size_t line = 0; line < section.count - kept; ++line) {
    end = section.numbered.find('\n', end) + 1;
  }
  return section.numbered.substr(0, end);
}

// Whether every section and the trailing key are names, and no two sections name the same one
// without regard to case.
bool NamesDistinct(std::span<const IniList> lists, const IniEntry& trailing) {
  if (!IsName(trailing.section) || !IsName(trailing.key)) return false;
  for (std::size_t l = 0; l < lists.size(); ++l) {
    if (!IsName(lists[l].section) || IniSameName(lists[l].section, trailing.section)) return false;
    for (std::size_t other = 0; other < l; ++other) {
      if (IniSameName(lists[l].section, lists[other].section)) return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<core::ByteSource> IniListsText(std::string_view text,
                                               std::span<const IniList> lists,
                                               const IniEntry& trailing) {
  if (!NamesDistinct(lists, trailing)) return nullptr;
  const std::optional<IniListLayout> layout = IniListLayout::Of(text);
  if (!layout) return nullptr;

  std::vector<TextPart> parts;
  std::vector<bool> listFound(lists.size(), false);
  bool trailingFound = false;
  std::size_t trailingPart = 0;  // the part of the trailing entry's line
  const std::string trailingValue = IniIsFileText(trailing.value, true)
                                        ? std::string(trailing.value)
                                        : IniFileText(trailing.value, true);
  const std::string trailingLine = std::string(trailing.key).append("=").append(trailingValue);
  for (const IniListLayout::Section& section : layout->Sections()) {
    if (!parts.empty()) parts.push_back(Kept(kLineBreak));
    const auto list = std::find_if(lists.begin(), lists.end(), [&section](const IniList& l) {
      return IniSameName(l.section, section.name);
    });
    const std::string_view header(section.header.data(), section.header.size() + 2);
    if (list != lists.end()) {
      if (!section.HoldsList()) return nullptr;
      listFound[static_cast<std::size_t>(list - lists.begin())] = true;
      parts.push_back(Kept(header));
      parts.push_back(Kept(StaleLines(section, static_cast<std::size_t>(list->items->Count()))));
      AddList(parts, *list->items);
    } else if (IniSameName(section.name, trailing.section)) {
      if (!IniSameName(section.lastKey, trailing.key)) return nullptr;
      trailingFound = true;
      parts.push_back(Kept(header));
      parts.push_back(Kept(section.numbered));
      trailingPart = parts.size();
      parts.push_back(Written(trailingLine));
    } else {
      parts.push_back(Kept(section.whole));
    }
  }
  for (std::size_t l = 0; l < lists.size(); ++l) {
    if (listFound[l]) continue;
    if (!parts.empty()) parts.push_back(Kept(kLineBreak));
    parts.push_back(NewHeader(lists[l].section));
    AddList(parts, *lists[l].items);
  }
  if (!trailingFound) {
    if (!parts.empty()) parts.push_back(Kept(kLineBreak));
    parts.push_back(NewHeader(trailing.section));
    trailingPart = parts.size();
    parts.push_back(Written(trailingLine));
  }
  // The tidy-up of a write strips control characters from the end of the text: the trailing
  // entry's line is the one that can end in them, and only when it is the last.
  std::string& line = parts[trailingPart].written;
  if (trailingPart + 1 == parts.size()) {
    while (IniIsTrimmed(line.back())) line.pop_back();
  }
  line.append(kLineBreak);
  return std::make_unique<ListsText>(std::move(parts));
}

}  // namespace store
