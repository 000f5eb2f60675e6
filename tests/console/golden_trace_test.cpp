// The traces of the examples, checked in and compared byte for byte, so that no change of a text
// the host sends or of a wait goes unnoticed. SPINVANE_REWRITE_GOLDEN=1 rewrites them instead,
// for a change that is meant; CI refuses that switch.
//
// Every examples/NAME.txt is an example, its trace examples/golden/NAME.jsonl. Its opening comment
// shows the commands that run it, one a line ("#   build/release/src/app/spinvane OPTIONS <
// examples/NAME.txt"), the last its own: those before it prepare the data folder they share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/program_runner.h"

namespace {

using testing_support::Lines;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

const std::filesystem::path kExamples = SPINVANE_EXAMPLES;

bool Rewriting() {
  const char* rewrite = std::getenv("SPINVANE_REWRITE_GOLDEN");
  return rewrite != nullptr && std::string(rewrite) == "1";
}

TEST(GoldenTraces, AreNeverRewrittenInCI) {
  EXPECT_FALSE(Rewriting() && std::getenv("CI") != nullptr)
      << "SPINVANE_REWRITE_GOLDEN is on in CI: the golden traces would be rewritten, not checked";
}

// The names of the examples, each a script examples/NAME.txt.
std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") {
      names.push_back(entry.path().stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// One command that an example's comment shows: the program's options and the script it reads.
struct Command {
  std::vector<std::string> options;
  std::string script;  // NAME of examples/NAME.txt
};

std::vector<Command> CommandsShownIn(const std::string& name) {
  const std::regex shown(R"(^#\s+\S*spinvane ((?:\S+ )*)< examples/([\w-]+)\.txt\s*$)");
  std::vector<Command> commands;
  for (const std::string& line : Lines(ReadBytes(kExamples / (name + ".txt")))) {
    std::smatch match;
    if (!std::regex_match(line, match, shown)) continue;
    Command command{{}, match[2].str()};
    std::istringstream words(match[1].str());
    for (std::string word; words >> word;) command.options.push_back(word);
    commands.push_back(command);
  }
  return commands;
}

// The options as one argument text for the shell, with the test's own data folder in place of
// the one shown.
std::string Arguments(const std::vector<std::string>& options) {
  const std::regex plain(R"([A-Za-z0-9_./=:-]+)");
  std::string arguments = "--data-dir data";
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == "--data-dir") {
      ++i;  // and its folder
      continue;
    }
    EXPECT_TRUE(std::regex_match(options[i], plain))
        << "an option the test does not pass on: " << options[i];
    arguments += " " + options[i];
  }
  return arguments;
}

class GoldenTrace : public testing_support::ProgramRun,
                    public ::testing::WithParamInterface<std::string> {};

TEST_P(GoldenTrace, TheExamplesTraceExactlyAsRecorded) {
  const std::string& name = GetParam();
  const std::vector<Command> commands = CommandsShownIn(name);
  ASSERT_FALSE(commands.empty() || commands.back().script != name)
      << "examples/" << name << ".txt does not show the command that runs it last";
  for (const Command& command : commands) {
    const bool last = &command == &commands.back();
    SCOPED_TRACE("examples/" + command.script + ".txt");
    const auto run = Start(Arguments(command.options) + (last ? " --trace trace.jsonl" : ""),
                           ReadBytes(kExamples / (command.script + ".txt")));
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const std::string trace = ReadBytes(folder.Path() / "trace.jsonl");
  const auto golden = kExamples / "golden" / (name + ".jsonl");
  if (Rewriting()) {
    WriteBytes(golden, trace);
    return;
  }
  // Compared line by line first, so that a difference names the first line that differs.
  const auto traceLines = Lines(trace);
  const auto goldenLines = Lines(ReadBytes(golden));
  for (std::size_t i = 0; i < std::min(traceLines.size(), goldenLines.size()); ++i) {
    ASSERT_EQ(traceLines[i], goldenLines[i]) << "line " << i + 1 << " of " << golden;
  }
  EXPECT_EQ(trace, ReadBytes(golden)) << golden;
}

INSTANTIATE_TEST_SUITE_P(Examples, GoldenTrace, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& example) {
                           return example.param;
                         });

}  // namespace
