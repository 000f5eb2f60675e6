// The console's history file: libedit's format read and written by the host's own code, under the
// rules of the host's other files (only a regular file, bounded, replaced, never through a link).
#include "console/console_history.h"

#include <editline/readline.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

class ConsoleHistory : public ::testing::Test {
 protected:
  fs::path File() const { return folder.Path() / "console-history"; }
  core::FileAt HeldFile() const { return held.File(console::kHistoryFileName); }
  testing_support::TempFolder folder;
  core::HeldFolder held = testing_support::Held(folder.Path());
};

// What libedit's write_history leaves: octal escapes for blanks, "\\" for a backslash, and the
// other escapes of vis(3) for control and 8-bit characters.
TEST_F(ConsoleHistory, AHistoryThatLibeditWroteReadsAsTyped) {
  WriteBytes(File(),
             "_HiStOrY_V2_\nset\\040Cost/Rnd\\040250\nchat\\040a\\\\b\\tc\nx\\^A\\^?\\M-a\\M^A\\s"
             "\\x41\\$\nZo\xc3\xab\n");
  const console::History read = console::ReadHistory(HeldFile());
  EXPECT_EQ(read.unreadable, "");
  EXPECT_THAT(read.lines,
              ElementsAre("set Cost/Rnd 250", "chat a\\b\tc", "x\x01\x7f\xe1\x81 A", "Zo\u00eb"));
}

// Written as libedit writes it, and read back as it was typed, whatever it holds.
TEST_F(ConsoleHistory, LinesAreWrittenInLibeditsFormatAndReadBack) {
  const std::deque<std::string> lines = {"set Cost/Rnd 250", "chat a\\040b\\", "tab\tand\nbreak",
                                         "esc\x1b[2J del\x7f", "Zo\u00eb \u20ac"};
  ASSERT_EQ(console::WriteHistory(HeldFile(), lines), "");
  EXPECT_THAT(ReadBytes(File()), ::testing::StartsWith("_HiStOrY_V2_\nset\\040Cost/Rnd\\040250\n"
                                                       "chat\\040a\\\\040b\\\\\n"));
  EXPECT_EQ(console::ReadHistory(HeldFile()).lines, lines);
}

// libedit reads what the host writes, and the host what libedit writes, so that operators keep
// their history from before and a history stays readable to the line editor.
TEST_F(ConsoleHistory, LibeditAndTheHostReadEachOthersFiles) {
  const std::deque<std::string> lines = {"set Cost/Rnd 250", "a\\b \\040", "tab\tesc\x1b del\x7f",
                                         "Zo\u00eb \u20ac \xff"};
  clear_history();
  for (const std::string& line : lines) add_history(line.c_str());
  ASSERT_EQ(write_history(File().c_str()), 0);
  EXPECT_EQ(console::ReadHistory(HeldFile()).lines, lines);

  ASSERT_EQ(console::WriteHistory(HeldFile(), lines), "");
  clear_history();
  ASSERT_EQ(read_history(File().c_str()), 0);
  std::vector<std::string> read;
  read.reserve(static_cast<std::size_t>(history_length));
  for (int i = 0; i < history_length; ++i) read.emplace_back(history_get(history_base + i)->line);
  EXPECT_THAT(read, ::testing::ElementsAreArray(lines));
  clear_history();
}

// At most the newest 1,000 entries are kept, and the file never grows past 1 MiB: the newest
// lines that fit are written, a line too long for the file left out.
TEST_F(ConsoleHistory, TheEntriesAndTheFileAreBounded) {
  std::deque<std::string> lines;
  for (int i = 0; i < 1500; ++i) lines.push_back("line " + std::to_string(i));
  ASSERT_EQ(console::WriteHistory(HeldFile(), lines), "");
  const console::History read = console::ReadHistory(HeldFile());
  ASSERT_EQ(read.lines.size(), 1000u);
  EXPECT_EQ(read.lines.front(), "line 500");
  EXPECT_EQ(read.lines.back(), "line 1499");

  lines = {"old", std::string(2 << 20, 'x'), std::string(300000, ' '), "new"};
  ASSERT_EQ(console::WriteHistory(HeldFile(), lines), "");
  EXPECT_LE(fs::file_size(File()), console::kLargestHistoryFile);
  EXPECT_THAT(console::ReadHistory(HeldFile()).lines, ElementsAre("old", "new"));
}

// Whatever stands at the name other than a history is told and not read, and reading never
// waits on it; the next write replaces it, never writing through a link.
TEST_F(ConsoleHistory, WhatIsNotAHistoryFileIsToldNeverWaitedOnAndReplaced) {
  const fs::path target = folder.Path() / "operator.txt";
  struct Case {
    const char* what;
    std::function<void()> place;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); },
       "it is a named pipe, not a regular file"},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", File()); },
       "it is a symbolic link, not a regular file"},
      {"a link to a file", [&] { fs::create_symlink(target, File()); },
       "it is a symbolic link, not a regular file"},
      {"a folder", [&] { fs::create_directory(File()); }, "it is a folder, not a regular file"},
      {"too large",
       [&] { fs::resize_file((WriteBytes(File(), "_HiStOrY_V2_\n"), File()), (1 << 20) + 1); },
       "it is larger than 1 MiB"},
      {"another kind of file", [&] { WriteBytes(File(), "ls -l\n"); },
       "it does not begin with _HiStOrY_V2_, as a history does"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(target, "precious\n");
    c.place();
    const console::History read = console::ReadHistory(HeldFile());
    EXPECT_THAT(read.lines, IsEmpty());
    EXPECT_EQ(read.unreadable, c.told);
    if (fs::is_directory(File())) fs::remove(File());  // a folder is not replaced by a file
    ASSERT_EQ(console::WriteHistory(HeldFile(), {"quit"}), "");
    EXPECT_EQ(ReadBytes(File()), "_HiStOrY_V2_\nquit\n");
    EXPECT_FALSE(fs::is_symlink(File()));
    EXPECT_EQ(ReadBytes(target), "precious\n");
    fs::remove(File());
  }
}

}  // namespace
