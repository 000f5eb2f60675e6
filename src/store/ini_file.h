// The only access to the two INI files: single keys read and written by the INI text rules,
// and batches that apply many entries to the text in memory and replace the file once.
//
// The INI rules of store/ are said once, in ini_text.h: IniTextRead and IniTextWrite, one key a
// call, one plain pass over the whole text each. They are the reference; every other way to read
// or write a text is a fast path that gives exactly their values and bytes, and is tested against
// them on random, damaged and fuzzed texts (tests/store, fuzz/ini_fuzz.cpp). Each exists because a
// snapshot is one key a list item, and one pass over the whole text a key would make a snapshot of
// n players cost n passes over a text that grows with n:
// - ini_document.h, IniTextWriteAll: many writes to any text in one pass (INIwriteAll, INIwrite).
// - ini_read_index.h, IniReadIndex (with ini_key_index.h): many reads of any text, each section
//   indexed at its first read (IniReader).
// - ini_list_layout.h, IniListLayout, and ini_lists.h, IniListsText: a text in the snapshot's own
//   layout (snapshot_layout.h), read by the places of its lines (IniReader) and rewritten straight
//   from the lists (INIwriteLists), with no model of the text: the snapshot and the recovery of a
//   large tournament within a few times one plain write and read of its file (bench/ini_bench).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/held_folder.h"

namespace core {
class StateList;
}

namespace store {

// The texts are views: they must outlive the write that takes the entry.
struct IniEntry {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

// Files larger than this are refused rather than read: a snapshot of 100,000 players is a few MB.
// A write whose text would be larger is refused too, before anything is replaced.
inline constexpr std::uintmax_t kLargestIniFile = 64ULL << 20;

// Texts are the host's UTF-8; the files hold Windows-1252. Files are read as they are, with no
// write permission needed and no file created; only regular files are read, LF, lone CR and
// CR LF all end a line, and control characters and UTF-8 byte order marks at the start are
// skipped, as every write drops them.

// INIread and INIwrite take one key of a file: INIread by IniTextRead itself, INIwrite by the
// batch's fast path for one entry. The host reads by IniReader and writes in batches, to the same
// values and bytes. The calls on files are named INI*, the text routines they build on Ini*.

// The value of the first matching entry, or the empty text, also when the file cannot be read:
// IniTextRead of the file's text.
std::string INIread(const core::FileAt& file, std::string_view section, std::string_view key);
// Sets one key: INIwriteAll of the one entry, the bytes of IniTextWrite. Returns an empty text on
// success, else why the file could not be written.
std::string INIwrite(const core::FileAt& file, std::string_view section, std::string_view key,
                     std::string_view value);
// Applies the entries in order, with exactly the bytes that writing them one by one would give,
// and replaces the file once, in CR LF throughout. A line break inside a value is written as a
// space. A file that exists but cannot be read is left alone. Returns an empty text on success,
// else why it failed.
std::string INIwriteAll(const core::FileAt& file, std::vector<IniEntry> entries);

// A list stored as a section (snapshot_layout.h): the key "Total" holds its count, the keys "0",
// "1", ... its items.
struct IniList {
  std::string_view section;
  const core::StateList* items;
};
// What INIwriteAll gives for the entries of each list in turn (the count, then "0", "1", ...),
// then the trailing entry; a file in the layout that such writes leave is rewritten straight from
// the lists (IniListsText), any other by INIwriteAll's batch. The fast path takes names of
// sections and of the trailing key made of letters and digits.
std::string INIwriteLists(const core::FileAt& file, std::span<const IniList> lists,
                          const IniEntry& trailing);
// The same into a file that is replaced whatever it held, as if it had been empty.
std::string INIwriteListsFresh(const core::FileAt& file, std::span<const IniList> lists,
                               const IniEntry& trailing);

// Many reads of one file, read once: by the places of its lines when it is in the lists' layout
// (IniListLayout), else by the general index (IniReadIndex), each giving what INIread gives.
class IniReader {
 public:
  enum class Outcome {
    Read,     // the file holds at least one entry
    Missing,  // no file, or one without a single entry
    Failed,   // the file is there but cannot be read: Error() says why
  };
  explicit IniReader(const core::FileAt& file);
  ~IniReader();
  IniReader(const IniReader&) = delete;
  IniReader& operator=(const IniReader&) = delete;

  [[nodiscard]] Outcome Result() const { return outcome_; }
  // "cannot read PATH: why" when the file is there but cannot be read, else empty.
  [[nodiscard]] std::string Error() const;
  // Why it cannot be read, as Error() ends: "it is a named pipe, not a regular file".
  [[nodiscard]] const std::string& Why() const { return why_; }
  // Why the file cannot serve, for the operator: "cannot read PATH: why", or "there is no KIND
  // PATH, or it holds nothing" (KIND names the file, "settings file"), which is also said of a
  // file without an entry of section when one is named; empty when it can.
  [[nodiscard]] std::string Unusable(std::string_view kind, std::string_view section = {}) const;
  // Whether the section holds an entry.
  [[nodiscard]] bool Holds(std::string_view section) const;
  // The same value as INIread of the file as it was when the reader was made.
  [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;
  // What Read gives for the keys "0", "1", ... up to count - 1 of the section, in one call.
  [[nodiscard]] std::vector<std::string> ReadNumbered(std::string_view section,
                                                      std::size_t count) const;
  // How many lines the file has: an upper bound for any count of entries it can hold.
  [[nodiscard]] std::size_t LineCount() const;
  // How many of the section's keys are numbers ("0", "1", ...), each number counted once: what
  // the section holds of a list stored in it.
  [[nodiscard]] std::size_t NumberedEntries(std::string_view section) const;

 private:
  struct Index;
  std::unique_ptr<Index> index_;
  std::filesystem::path file_;
  Outcome outcome_ = Outcome::Missing;
  std::string why_;
};

}  // namespace store
