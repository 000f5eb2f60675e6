// Lists written as sections of numbered keys (the layout of snapshot_layout.h): the entries of such
// a batch, and the text that it gives straight from the lists, a block at a time, when the file has
// the layout that such batches leave.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/atomic_file.h"
#include "core/word_bytes.h"
#include "store/ini_file.h"

namespace store {

// The bytes of a word that keep a host text from being the same in the file's code page (those
// beyond ASCII) and, for a value (oneLine), without line breaks (CR and LF). Zero when none does.
inline std::uint64_t IniNonFileBytes(std::uint64_t word, bool oneLine) {
  const std::uint64_t high = word & core::kHighBits;
  return oneLine ? high | core::BytesEqual(word, '\r') | core::BytesEqual(word, '\n') : high;
}
// Whether a host text is the same in the file's code page and, for a value (oneLine), without
// line breaks: ASCII mostly is. Inline and a word at a time: it is asked of every item of a
// snapshot, mostly a short name (BM_SnapshotAndRecovery: 4 to 8 % less time than a loop over the
// bytes).
inline bool IniIsFileText(std::string_view text, bool oneLine) {
  std::uint64_t nonFileBytes = 0;
  core::ForEachCoveringWord(text, [&nonFileBytes, oneLine](std::uint64_t word, std::size_t) {
    nonFileBytes |= IniNonFileBytes(word, oneLine);
  });
  return nonFileBytes == 0;
}
// The file bytes of a host text: in the code page, and a value on one line, each line break in
// it a space.
std::string IniFileText(std::string_view text, bool oneLine);

// The entries of the lists, in host texts, then the trailing entry: each list's count first, then
// its items by rising number, which the rules write as the lines of snapshot_layout.h.
class IniListEntries {
 public:
  IniListEntries(std::span<const IniList> lists, const IniEntry& trailing);
  std::vector<IniEntry>& Entries() { return entries_; }

 private:
  std::string positions_;           // "0", "1", ... one after the other: the keys of the items
  std::deque<std::string> totals_;  // the count of each list
  std::vector<IniEntry> entries_;
};

// The text that writing those entries into text (file bytes in plain CR LF lines) gives, when
// the text has the layout of IniListLayout and a write keeps every line of it in place: each list
// and the trailing entry name sections of their own, a section that a list finds holds a list
// (its last key is the count), and the one that the trailing entry finds ends in its key. Null
// otherwise: the general rules then write the entries. The text and the lists must outlive the
// source.
std::unique_ptr<core::ByteSource> IniListsText(std::string_view text,
                                               std::span<const IniList> lists,
                                               const IniEntry& trailing);

}  // namespace store
