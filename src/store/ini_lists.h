// Lists written as sections of numbered keys: the entries of such a batch, and the text that it
// gives straight from the lists, in pieces, when the file has the layout that such batches leave.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/atomic_file.h"
#include "store/ini_file.h"

namespace store {

inline constexpr std::string_view kIniTotalKey = "Total";

// Whether a host text is the same in the file's code page and, for a value (oneLine), without
// line breaks: ASCII mostly is. Inline and in one pass: it is asked of every item of a snapshot.
inline bool IniIsFileText(std::string_view text, bool oneLine) {
  unsigned high = 0;
  unsigned breaks = 0;
  for (const char c : text) {
    high |= static_cast<unsigned char>(c) & 0x80U;
    breaks |= static_cast<unsigned>(c == '\r') | static_cast<unsigned>(c == '\n');
  }
  return high == 0 && (!oneLine || breaks == 0);
}
// The file bytes of a host text: in the code page, and a value on one line, each line break in
// it a space.
std::string IniFileText(std::string_view text, bool oneLine);

// The entries of the lists, in host texts, then last.
class IniListEntries {
 public:
  IniListEntries(std::span<const IniList> lists, const IniEntry& last);
  std::vector<IniEntry>& Entries() { return entries_; }

 private:
  std::string positions_;           // "0", "1", ... one after the other: the keys of the items
  std::deque<std::string> totals_;  // the count of each list
  std::vector<IniEntry> entries_;
};

// The text that writing those entries into text (file bytes in plain CR LF lines) gives, when
// the text has the layout of IniListLayout and a write keeps every line of it in place: each list
// and last name sections of their own, and a section that a list finds ends in "Total", the one
// that last finds in last's key. Null otherwise. The text and the lists must outlive the source.
std::unique_ptr<core::ByteSource> IniListsText(std::string_view text,
                                               std::span<const IniList> lists,
                                               const IniEntry& last);

}  // namespace store
