// Feeds arbitrary bytes as the console's history file. Reading it never fails on a regular file
// of the bound but for its first line; what it reads is at most the bound of entries, none empty
// and none holding a NUL; written back and read again it gives the same entries; and any line
// without a NUL comes back from its encoding as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console_history.h"
#include "fakes/files.h"
#include "fuzz_host.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzzing::AsText(data, size);
  const std::string_view line = input.substr(0, input.find('\0'));
  Require(console::DecodedHistoryLine(console::EncodedHistoryLine(line)) == line,
          "a line comes back from its encoding");

  const core::Folders folders = fuzzing::EmptyFolders();
  const core::FileAt file = folders.data.File(console::kHistoryFileName);
  testing_support::WriteBytes(file.shown, input);
  const console::History read = console::ReadHistory(file);
  Require(read.unreadable.empty() || !input.starts_with("_HiStOrY_V2_\n"),
          "a history file within the bound is read");
  Require(read.lines.size() <= console::kHistoryEntries, "at most the bound of entries is kept");
  for (const std::string& entry : read.lines) {
    Require(!entry.empty() && entry.find('\0') == std::string::npos,
            "an entry is a line that can be typed");
  }
  Require(console::WriteHistory(file, read.lines).empty(), "the history is written");
  Require(console::ReadHistory(file).lines == read.lines, "the written history reads back");
  return 0;
}
