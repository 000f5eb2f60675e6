// Runs the real program as an operator would, through its standard input, and reads its trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "console/program_runner.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::Lines;
using testing_support::Outcome;
using testing_support::ProgramRun;
using testing_support::ReadBytes;

// Runs the built program end to end. Each test hands a command line and a piped script to Start or
// StartProgram, then checks the exit status, the lines of standard output, the error text and the
// files left in the fixture's folder. Relative paths in the arguments resolve against that folder,
// so a run with --data-dir . can be checked through folder.Path(). Across the tests, status 0 is a
// run without refusals, 1 a run with a refused action, and 2 options, links or data that cannot be
// used.
TEST_F(ProgramRun, TracesStartUpTheActionsAndShutDown) {
  const Outcome run = Start("--console --link script --fast --trace - --data-dir .",
                            "slide HScroll1 5\nclick Send Payouts Now\nquit\nmode 0\n");
  EXPECT_EQ(run.status, 0);
  // ElementsAre fixes both the order and the number of lines. The calls and waits of an action
  // come before its "ok" line, and the "mode 0" after quit must leave no line at all. The payout
  // line carries 18 values, PayAmmt(0) to PayAmmt(17), the last being the 100 of Cost/Rnd.
  EXPECT_THAT(
      run.out,
      ElementsAre(
          R"({"call":"InitDDE","args":["Spinvane Hoster"]})",
          R"({"call":"DapiRegister","args":["Spinvane Hoster"]})", R"({"ok":"slide HScroll1 5"})",
          R"({"wait":500})",
          R"({"call":"DapiCommunicate","args":["Spinvane Hoster",0,"","Payouts:50000:20000:10000:9000:8000:7000:6000:5000:4000:3500:3000:2500:2000:1500:1000:1000:1000:100"]})",
          R"({"ok":"click Send Payouts Now"})",
          R"({"call":"DapiUnregister","args":["Spinvane Hoster"]})",
          R"({"call":"KillDDE","args":[]})"));
}

// In a pipe each action is echoed before its output, a refused one names its line, and a refusal
// makes the exit status 1.
TEST_F(ProgramRun, EndOfInputShutsDownAndTheReadableOutputGoesToStandardOutput) {
  const Outcome run = Start("--link script --fast --trace trace.jsonl --data-dir .",
                            "click Re-link Hoster & MW\n# a note\nclick Nowhere");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "spinvane: an action was refused (see the refused lines)\n");
  EXPECT_THAT(run.out, ElementsAre("Data folder: " + folder.Path().string(),
                                   "No recovery file to restore.", "> click Re-link Hoster & MW",
                                   "[room] (Crash Protection) Focus Reset.", "> click Nowhere",
                                   "[refused] line 3: click Nowhere: no control has that name or "
                                   "caption"));
  const auto trace = Lines(ReadBytes(folder.Path() / "trace.jsonl"));
  // Stops the test here on an empty trace, because back() on an empty vector is undefined.
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), R"({"call":"KillDDE","args":[]})");
}

TEST_F(ProgramRun, AMissingDataFolderIsMadeForTheFiles) {
  // Neither "new" nor "deeper" exists yet, so both levels have to be made before the save can
  // write its file.
  const Outcome run = Start("--link script --fast --data-dir new/deeper", "click [ Save ]\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "new" / "deeper" / "vantorSettings.ini"));
}

// The scratch file of each transcript read is in the current folder, or in the data folder
// when the menu entry's flag says so.
TEST_F(ProgramRun, TheScratchFileIsInTheCurrentFolderOrTheDataFolder) {
  const auto here = folder.Path() / "temp.tmp";
  const auto data = folder.Path() / "data" / "temp.tmp";
  for (const bool inData : {false, true}) {
    SCOPED_TRACE(inData);
    // Both places are cleared before each pass, otherwise the file left in the current folder by
    // the first pass would fail the second. remove does not throw when the file is absent, as in
    // the first pass.
    std::filesystem::remove(here);
    std::filesystem::remove(data);
    const Outcome run = Start(std::string("--link script --fast --data-dir data") +
                                  (inData ? " --scratch-in-data-folder" : ""),
                              "click Get Regs\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The two checks are opposites: without the flag only the current folder holds temp.tmp, with
    // it only the data folder does.
    EXPECT_EQ(std::filesystem::exists(data), inData);
    EXPECT_EQ(std::filesystem::exists(here), !inData);
  }
}

// A recovery file that cannot be read is named in the banner, with what stands at its name.
TEST_F(ProgramRun, TheBannerSaysWhenTheRecoveryFileCannotBeRead) {
  const std::filesystem::path file = folder.Path() / "vantorhoster.ini";
  struct Case {
    const char* what;
    std::function<void()> place;
    const char* why;
  };
  // Each object is made by a deferred call because all three take the same name, so one can be
  // placed only after the one before it is gone.
  const std::vector<Case> cases = {
      {"a folder", [&] { std::filesystem::create_directory(file); }, "it is a folder"},
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "it is a named pipe"},
      {"a device", [&] { std::filesystem::create_symlink("/dev/zero", file); }, "it is a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all takes away a folder, a pipe or a link alike. It removes a symbolic link itself
    // and does not follow it, so /dev/zero is left alone.
    std::filesystem::remove_all(file);
    c.place();
    const Outcome run = Start("--link script --fast --data-dir .", "");
    // An unreadable recovery file is only reported; start-up goes on and the run still ends with
    // 0. The pipe has no writer, so a plain blocking open for reading would hang here.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ElementsAre("Data folder: " + folder.Path().string(),
                                     "The recovery file " + file.string() +
                                         " cannot be read: " + c.why + ", not a regular file."));
  }
}

// Start-up removes what a killed host left beside its files, in the data folder and beside the
// scratch file, and nothing of the operator's, however it is named.
TEST_F(ProgramRun, StartUpRemovesOnlyTheLeftoversOfAKilledHost) {
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directory(data);
  // A leftover is named with a dot, the real file's name, the "~spinvane-temporary-" tag and six
  // letters or digits. The last one lies outside the data folder because the scratch file is in
  // the current folder by default.
  const std::vector<std::filesystem::path> leftovers = {
      data / ".vantorhoster.ini~spinvane-temporary-a1B2c3",
      data / ".vantorSettings.ini~spinvane-temporary-Zz9yY8",
      data / ".vantorhoster-backup.ini~spinvane-temporary-000000",
      data / ".console-history~spinvane-temporary-q1w2e3",
      folder.Path() / ".temp.tmp~spinvane-temporary-r4t5y6"};
  // These names also end in six characters, such as "backup", "round3" and "a1B2c3", so a clean-up
  // that matched on the suffix alone would delete them. They lack the leading dot and the tag.
  const std::vector<std::filesystem::path> copies = {
      data / "vantorhoster.ini.backup", data / "vantorhoster.ini.round3",
      data / "vantorSettings.ini.oldone", folder.Path() / "temp.tmp.a1B2c3"};
  for (const auto& files : {leftovers, copies}) {
    for (const auto& file : files) testing_support::WriteBytes(file, "x");
  }
  const Outcome run = Start("--link script --fast --data-dir data", "");
  EXPECT_EQ(run.status, 0) << run.err;
  for (const auto& file : leftovers) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  // Compares the content and not just the existence, so a copy that was emptied or rewritten fails
  // too.
  for (const auto& file : copies) EXPECT_EQ(ReadBytes(file), "x") << file;
}

TEST_F(ProgramRun, ReadsTheChatWindowThroughALoadedLibrary) {
  const Outcome run =
      Start("--link lib:" SPINVANE_TEST_LINK " --fast --trace -", "click Re-link Hoster & MW\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // This is the same click that the readable output shows as a "[room]" line; in the trace it is a
  // DapiCommunicate call with 0 and an empty name.
  EXPECT_THAT(
      run.out,
      ::testing::Contains(
          R"({"call":"DapiCommunicate","args":["Spinvane Hoster",0,"","(Crash Protection) Focus Reset."]})"));
}

TEST_F(ProgramRun, UnusableOptionsOrLinksExitWithTwoAndOneLineSayingWhy) {
  const std::string incomplete = std::string("--link lib:") + SPINVANE_TEST_LINK_INCOMPLETE;
  // Every element is spelled as std::string so that the braced list has one type to deduce. Among
  // the values, 99999999999999999999 is above the 64-bit maximum of 18446744073709551615, and
  // /dev/null/inside cannot be made because /dev/null is not a folder.
  for (const std::string& arguments :
       {std::string("--no-such-option"), std::string("--link nowhere"),
        std::string("--link lib:/no/such/link.so"), incomplete, std::string("--seed abc"),
        std::string("--seed 99999999999999999999"), std::string("--seed 0x10"),
        std::string("--data-dir /dev/null/inside"),
        std::string("--link script --trace /no/such/folder/trace"), std::string("--players -1"),
        std::string("--busy-rate 2")}) {
    const Outcome run = Start(arguments, "");
    EXPECT_EQ(run.status, 2) << arguments;
    // Counting newlines proves there is exactly one finished line: a second line or a missing line
    // end both fail.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("spinvane: ")) << arguments;
  }
}

TEST_F(ProgramRun, BytesThatAreNotUtf8GiveOneTraceLineEachAndTheRunGoesOn) {
  const Outcome run =
      Start("--console --link script --fast --trace - --data-dir .",
            "click \xff\xfe\nset PayAmmt(3) \xc3\nchat \x80\nclick Send Payouts Now\n");
  EXPECT_EQ(run.status, 1) << run.err;  // the click of no control was refused
  // The ten lines are two start-up calls, one line for each of the three odd actions, the wait,
  // the payout call and its "ok", and two shut-down calls. The indexes below rely on this count,
  // hence ASSERT.
  ASSERT_EQ(run.out.size(), 10u);
  EXPECT_THAT(run.out[2], HasSubstr(R"("error")"));
  EXPECT_THAT(run.out[3], HasSubstr(R"({"ok":"set PayAmmt(3) )"));
  EXPECT_THAT(run.out[4], HasSubstr(R"({"ok":"chat )"));
  // The match ends after the third payout because PayAmmt(3), the fourth value, was just set to
  // the stray byte.
  EXPECT_THAT(run.out[6], HasSubstr("Payouts:50000:20000:10000:"));
  EXPECT_EQ(run.out.back(), R"({"call":"KillDDE","args":[]})");
}

// --help groups the options by what they are for and ends with examples; a wrong option says to
// try it.
TEST_F(ProgramRun, HelpIsGroupedWithExamplesAndAWrongOptionPointsToIt) {
  for (const std::string& arguments :
       {std::string("--help"), std::string("odds --help"), std::string("history --help")}) {
    const Outcome run = Start(arguments, "");
    EXPECT_EQ(run.status, 0) << arguments;
    // Keeps each help page within an 80-column terminal; size() counts bytes, so a non-ASCII
    // character weighs more than one.
    for (const std::string& line : run.out) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_THAT(run.out, ::testing::Contains("Examples:")) << arguments;
  }
  const Outcome help = Start("--help", "");
  for (const char* group : {"Front-end:", "Chat link:", "Data:", "Testing:"}) {
    // Contains compares whole lines, so each heading must stand alone on its line.
    EXPECT_THAT(help.out, ::testing::Contains(group));
  }
  struct Case {
    const char* arguments;
    const char* ending;
  };
  // The hint must name the subcommand that was used, so that "odds --mode 7" points to the help of
  // odds and not to the general one.
  for (const Case c : {Case{"--no-such-option", " (try spinvane --help)\n"},
                       Case{"odds --mode 7", " (try spinvane odds --help)\n"},
                       Case{"history --cvs", " (try spinvane history --help)\n"}}) {
    const Outcome run = Start(c.arguments, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, ::testing::EndsWith(c.ending)) << c.arguments;
  }
}

TEST_F(ProgramRun, TellsItsVersion) {
  const Outcome run = Start("--version", "");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, ElementsAre("spinvane " SPINVANE_VERSION));
}

// A copy of the program outside its build tree is an installed one: without --data-dir it keeps
// its files in the XDG data folder, never beside itself.
TEST_F(ProgramRun, AnInstalledProgramKeepsItsFilesInTheXdgDataFolder) {
  const auto bin = folder.Path() / "prefix" / "bin";
  std::filesystem::create_directories(bin);
  // The copy keeps the file's permissions, so it can be executed from its new place.
  std::filesystem::copy_file(SPINVANE_PROGRAM, bin / "spinvane");
  struct Case {
    std::string environment;
    std::filesystem::path expected;
  };
  // The first case gives an absolute XDG_DATA_HOME, which is used as it is. The second gives a
  // relative one, which the XDG rules say to ignore, so the folder falls back to .local/share
  // under HOME.
  for (const Case& use : {Case{"XDG_DATA_HOME='" + (folder.Path() / "xdg").string() + "'",
                               folder.Path() / "xdg" / "spinvane"},
                          Case{"XDG_DATA_HOME=relative HOME='" + folder.Path().string() + "'",
                               folder.Path() / ".local" / "share" / "spinvane"}}) {
    SCOPED_TRACE(use.environment);
    // The assignments go in front of the quoted program path, so they apply to this run alone.
    const Outcome run = StartProgram(use.environment + " '" + (bin / "spinvane").string() + "'",
                                     "--link script --fast", "click [ Save ]\n");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.front(), "Data folder: " + use.expected.string());
    EXPECT_TRUE(std::filesystem::exists(use.expected / "vantorSettings.ini"));
    EXPECT_FALSE(std::filesystem::exists(bin / "vantorSettings.ini"));
  }
}

// "spinvane odds" gives what the console's odds gives, for the start values, a settings file or a
// data folder, with overrides; a missing file is one line and status 2, and nothing is created.
TEST_F(ProgramRun, TheOddsCommandAgreesWithTheConsolesOdds) {
  // Runs the actions in the console and returns the JSON value of the first odds line in its
  // trace, or "none", which matches no JSON and so fails the comparison.
  const auto consoleOdds = [&](const std::string& actions) {
    const Outcome run = Start("--link script --fast --trace - --data-dir .", actions);
    for (const std::string& line : run.out) {
      // Cuts the 8 characters of the opening tag and the closing brace: a line of 16 characters
      // gives substr(8, 7), the inner object alone.
      if (line.starts_with(R"({"odds":)")) return line.substr(8, line.size() - 9);
    }
    return std::string("none");
  };
  const Outcome defaults = Start("odds --defaults --json", "");
  EXPECT_EQ(defaults.status, 0) << defaults.err;
  ASSERT_EQ(defaults.out.size(), 1u);
  EXPECT_EQ(defaults.out[0], consoleOdds("odds\n"));

  // Kept as one script because it is used twice: saved to a folder for the odds command, and
  // replayed in the console to give the expected result.
  const std::string tuned = "set PayAmmt(0) 99999\nslide HScroll3 4\nclick [ Save ]\n";
  ASSERT_EQ(Start("--link script --fast --data-dir saved", tuned).status, 0);
  const Outcome saved = Start("odds --data-dir saved --mode 2 --devil 3 --score 250 --json", "");
  EXPECT_EQ(saved.status, 0) << saved.err;
  ASSERT_EQ(saved.out.size(), 1u);
  // Each override has its console action: --mode 2 is "mode 2", --devil 3 is "slide HScroll2 3"
  // and --score 250 is the argument of "odds 250".
  EXPECT_EQ(saved.out[0], consoleOdds(tuned + "mode 2\nslide HScroll2 3\nodds 250\n"));
  const Outcome file = Start("odds --settings saved/vantorSettings.ini", "");
  EXPECT_EQ(file.status, 0);
  ASSERT_FALSE(file.out.empty());
  EXPECT_THAT(file.out.front(), HasSubstr("wild x4"));
  // The console's odds show the same table, each line under the tag.
  const Outcome console = Start("--link script --fast --data-dir saved", "click [ Load ]\nodds\n");
  std::vector<std::string> shown;
  for (const std::string& line : console.out) {
    // The tag "[odds] " and the indent of the lines after it are both 7 characters, so substr(7)
    // strips either. Indented lines count only once the tagged line was seen.
    if (line.starts_with("[odds] ") || (!shown.empty() && line.starts_with("       "))) {
      shown.push_back(line.substr(7));
    }
  }
  EXPECT_EQ(shown, file.out);

  // A payout that is not a number is named, never counted as 0.
  ASSERT_EQ(Start("--link script --fast --data-dir unset", "set Cost/Rnd\nclick [ Save ]\n").status,
            0);
  const Outcome unset = Start("odds --data-dir unset", "");
  EXPECT_EQ(unset.status, 2);
  // The refusal comes before any output, so no partial table is printed.
  EXPECT_TRUE(unset.out.empty());
  EXPECT_EQ(unset.err, "spinvane: the payout \"Cost/Rnd\" (PayAmmt(17)) is not a number: \"\"\n");

  const Outcome missing = Start("odds --data-dir nowhere", "");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1);
  // The folder was given as a relative name, yet the message must show the full path of the file.
  EXPECT_THAT(missing.err, HasSubstr((folder.Path() / "nowhere" / "vantorSettings.ini").string()));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "nowhere"));
}

TEST_F(ProgramRun, TheIrcLinkWithoutItsSettingsIsOneLineAndStatusTwo) {
  // env -u drops the variable for this run, so the test holds even where the caller's environment
  // sets it.
  const Outcome run =
      StartProgram("env -u SPINVANE_IRC '" SPINVANE_PROGRAM "'", "--link irc --data-dir .", "");
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, ::testing::StartsWith("spinvane: SPINVANE_IRC is not set"));
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

// "spinvane history" reads what a tournament's rounds left in the data folder, as a table or CSV,
// and says so when there is none.
TEST_F(ProgramRun, HistoryPrintsTheRoundsOfATournament) {
  std::ifstream example(SPINVANE_EXAMPLES "/tournament.txt");
  // The extra parentheses keep this from being parsed as a function declaration, and {} is the
  // end-of-stream iterator.
  const std::string script((std::istreambuf_iterator<char>(example)), {});
  ASSERT_EQ(Start("--fast --seed 9 --data-dir played", script).status, 0);
  const Outcome table = Start("history --data-dir played", "");
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_THAT(table.out, ::testing::Contains("Tournament 1, round 3"));
  const Outcome csv = Start("history --csv --data-dir played", "");
  EXPECT_EQ(csv.status, 0) << csv.err;
  ASSERT_FALSE(csv.out.empty());
  // The CSV lines end in CR LF; splitting at the line feed leaves the carriage return on each
  // line.
  EXPECT_EQ(csv.out[0],
            "tournament,round,unknown_to_recovery,player,score,change,result,payout,reels,holds\r");
  for (const char* dir : {"nowhere", "."}) {  // no folder; a folder without a history
    const Outcome none = Start(std::string("history --data-dir ") + dir, "");
    EXPECT_EQ(none.status, 2) << dir;
    EXPECT_THAT(none.err, HasSubstr("cannot ")) << dir;
    // SQLite creates a missing database when it is opened with its default flags, so this checks
    // that asking for the history of "." leaves no new file there.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "spinvane-history.sqlite"));
  }
}

}  // namespace
