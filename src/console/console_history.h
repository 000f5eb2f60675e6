// The console's history file in the data folder: the lines typed, kept across runs, newest last.
// Its format is libedit's, so that a history written by either reads in both: the first line
// "_HiStOrY_V2_", then one line an entry, with blanks, control characters and backslashes written
// as escapes ("\040", "\\").
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/held_folder.h"

namespace console {

inline constexpr std::string_view kHistoryFileName = "console-history";
// Entries kept, and the largest file read or written: a whole history of long lines fits.
inline constexpr std::size_t kHistoryEntries = 1000;
inline constexpr std::uintmax_t kLargestHistoryFile = 1 << 20;

struct History {
  std::deque<std::string> lines;  // at most kHistoryEntries, the newest
  std::string unreadable;         // why the file that is there cannot be read; empty when it can
};

// Only a regular file is read, never through a link, and reading never blocks.
History ReadHistory(const core::FileAt& file);
// Replaces the file with the newest lines that fit in kLargestHistoryFile, never through a link.
// Returns why it could not be written, or an empty text.
std::string WriteHistory(const core::FileAt& file, const std::deque<std::string>& lines);

// One entry as its line of the file, and back. Decoding takes every escape libedit writes.
std::string EncodedHistoryLine(std::string_view line);
std::string DecodedHistoryLine(std::string_view encoded);

}  // namespace console
