// Files that the host accepts (under the 64 MiB bound) but that are built to make a reader or a
// writer hold many times their size: lines that each promise a list item or start a section, keys
// that each take an index entry. Recovery, the snapshot and both settings commands must take
// memory in proportion to the file, counted here by the bytes that operator new hands out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "store/payout_settings.h"
#include "store/recovery.h"
#include "support/test_host.h"

namespace {

using testing_support::TestHost;

// Files of about a MiB: large enough that every cost per line or per section dwarfs what the
// commands hold anyway, small enough for a sanitized build.
constexpr std::size_t kFileSize = std::size_t{1} << 20;
// The most a command may hold beyond what it held before, for a file of this size: the file's
// text a few times over, and a little for the host's own work.
constexpr std::size_t kTimesTheFile = 4;
constexpr std::size_t kOwnWork = std::size_t{256} << 10;

struct HostileFile {
  const char* what;
  std::string bytes;
};

// Lines made by line(i) until the file has kFileSize bytes, after head.
std::string Filled(std::string head, const std::function<std::string(std::size_t)>& line) {
  for (std::size_t i = 0; head.size() < kFileSize; ++i) head += line(i);
  return head;
}

// Each list's Total promises this many items.
std::string FiveTotals(std::size_t lines, const std::string& lineBreak) {
  std::string head;
  for (const char* section : {"plyr", "avy", "draw", "winner", "score"}) {
    head.append("[").append(section).append("]").append(lineBreak);
    head.append("Total=").append(std::to_string(lines)).append(lineBreak).append(lineBreak);
  }
  return head;
}

// Somewhat fewer lines than a file of kFileSize bytes has when its lines have this many bytes, so
// that a Total of as many promises no more items than the file has lines.
constexpr std::size_t LinesOf(std::size_t bytes) { return kFileSize / bytes * 9 / 10; }

std::vector<HostileFile> HostileFiles() {
  return {
      {"five Totals over blank lines",
       Filled(FiveTotals(LinesOf(2), "\r\n"), [](std::size_t) { return "\r\n"; })},
      {"five Totals over x= lines",
       Filled(FiveTotals(LinesOf(4), "\r\n") + "[plyr]\r\n", [](std::size_t) { return "x=\r\n"; })},
      {"x= lines with LF line ends",
       Filled(FiveTotals(LinesOf(3), "\n") + "[plyr]\n", [](std::size_t) { return "x=\n"; })},
      {"lines of a lone [", Filled("", [](std::size_t) { return "[\r\n"; })},
      {"a section of its own on every other line",
       Filled("", [](std::size_t i) { return "[s" + std::to_string(i) + "]\r\nx=\r\n"; })},
      {"the same header again and again",
       Filled("", [](std::size_t) { return "[plyr]\r\nx=\r\n"; })},
      {"a key of its own on every line",
       Filled("[plyr]\r\nTotal=" + std::to_string(LinesOf(12)) + "\r\n",
              [](std::size_t i) { return "k" + std::to_string(i) + "=\r\n"; })},
      {"numbers far beyond the lines",
       Filled("[plyr]\r\n",
              [](std::size_t i) { return std::to_string(90'000'000 + i) + "=\r\n"; })},
  };
}

struct Command {
  const char* what;
  std::string_view file;
  std::function<void(core::HostConsole&)> run;
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"Attempt Recovery", store::kRecoveryFileName, store::AttemptRecovery},
      {"the snapshot", store::kRecoveryFileName,
       [](core::HostConsole& host) {
         host.plyrlist.Append("Ann");
         host.scorelist.Append("5000");
         store::SaveRecovery(host);
       }},
      {"[ Load ]", store::kSettingsFileName, store::LoadPayouts},
      {"[ Save ]", store::kSettingsFileName, store::SavePayouts},
  };
  return commands;
}

TEST(HostileFiles, TakeMemoryInProportionToTheirSize) {
  for (const HostileFile& file : HostileFiles()) {
    for (const Command& command : Commands()) {
      SCOPED_TRACE(std::string(command.what) + " over " + file.what);
      TestHost test;
      test.Start();
      testing_support::WriteBytes(test.data.Path() / command.file, file.bytes);
      const std::size_t before = memory_testing::HeldBytes();
      memory_testing::ResetPeak();
      command.run(*test.host);
      const std::size_t taken = memory_testing::PeakBytes() - before;
      EXPECT_LE(taken, kTimesTheFile * file.bytes.size() + kOwnWork)
          << static_cast<double>(taken) / static_cast<double>(file.bytes.size())
          << " times the file's " << file.bytes.size() << " bytes";
    }
  }
}

}  // namespace
