// The console on a real terminal (a pseudo-terminal), read as a terminal emulator shows it: Tab
// completion, the prompt at every width, history kept in the data folder, pastes of any size,
// Ctrl-C dropping the typed line at the input and stopping a command during it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <regex>
#include <string>
#include <vector>

#include "console/pty_program.h"
#include "support/test_host.h"

namespace {

using ::testing::HasSubstr;

class Terminal : public testing_support::PtyProgram {
 protected:
  void StartOn(int columns, std::vector<std::string> arguments) {
    const std::string data = folder.Path().string();
    arguments.insert(arguments.end(), {"--console", "--data-dir", data});
    Start(columns, arguments);
  }
  // The rows a drawing left behind: every row but the cursor's that shows a progress line, or a
  // prompt without a line typed after it (an accepted line stays on screen after its prompt);
  // and the cursor's row when it does not start with the prompt, as after a wrap. With a mark
  // (Mark()), only the rows drawn since.
  [[nodiscard]] int Mark() const { return screen_->Cursor().row + screen_->Scrolled(); }
  [[nodiscard]] std::vector<std::string> StaleRows(int mark = 0) const {
    const int from = std::max(0, mark - screen_->Scrolled());
    static const std::regex progress(R"(spins \d+/\d+)");
    static const std::regex prompt("^(round \\d+ \u00b7|r\\d+ \u00b7|r\\d+ \u203a|running:)");
    static const std::regex typed("\u203a \\S");
    std::vector<std::string> stale;
    for (int row = from; row < screen_->Rows(); ++row) {
      const std::string text = screen_->Row(row);
      if (row == screen_->Cursor().row) {
        if (!std::regex_search(text, prompt) && !text.starts_with("Sending")) {
          stale.push_back("cursor row: " + text);
        }
      } else if (std::regex_search(text, progress) ||
                 (std::regex_search(text, prompt) && !std::regex_search(text, typed))) {
        stale.push_back(text);
      }
    }
    return stale;
  }
  testing_support::TempFolder folder;
};

TEST_F(Terminal, CompletesPromptsKeepsHistoryAndCtrlCDropsOrStops) {
  StartOn(160, {"--link", "script"});
  ASSERT_TRUE(
      ExpectRow("round 1 \u00b7 between rounds \u00b7 next: START/Call Regs or Get Regs "
                "\u203a"))
      << screen_->Text();
  Type("set cost\t");
  ASSERT_TRUE(ExpectRow("set Cost/Rnd")) << screen_->Text();
  EXPECT_EQ(screen_->Bells(), 0);  // a completion that succeeds rings no bell
  Type(" 250\r");
  ASSERT_TRUE(Expect("[set] Cost/Rnd (PayAmmt(17)): \"100\" \u2192 \"250\"")) << seen_;

  Type("click Get");
  ASSERT_TRUE(ExpectRow("click Get"));
  ::kill(pid_, SIGINT);  // at the input: the typed line is dropped
  ASSERT_TRUE(Expect("click Get^C")) << seen_;
  Type("slide hscroll1 10\rclick START/Call Regs\r");
  ASSERT_TRUE(Expect("[room] ***Spinvane by Quellorn v 2.2 ***")) << seen_;
  // While it runs, the prompt says what runs.
  EXPECT_TRUE(ExpectRow("running: click START/Call Regs \u203a")) << screen_->Text();
  ::kill(pid_, SIGINT);  // during the command: it stops at its next wait, the host goes on
  ASSERT_TRUE(Expect("stopped \"click START/Call Regs\" before its end")) << seen_;
  ASSERT_TRUE(ExpectRow("next: START/Call Regs or Get Regs")) << screen_->Text();
  Type("xyz\t");  // nothing completes it: the bell rings
  ASSERT_TRUE(WaitUntil([&] { return screen_->Bells() == 1; }));
  Type("\x15quit\r");
  EXPECT_EQ(ExitStatus(), 0) << seen_;
  // The host ended its line: the shell starts on an empty row, and gets its terminal back.
  EXPECT_EQ(screen_->Cursor().col, 0);
  EXPECT_EQ(screen_->CursorRow(), "");
  EXPECT_THAT(seen_.substr(seen_.size() - 8), HasSubstr("\x1b[?2004l"));
  const std::string history = testing_support::ReadBytes(folder.Path() / "console-history");
  EXPECT_THAT(history, HasSubstr("set\\040Cost/Rnd\\040250"));  // libedit's own format
  EXPECT_THAT(history, ::testing::Not(HasSubstr("click\\040Get\n")));
}

// The editing keys and the history, each case typed on a line cleared with End and Ctrl-U, but
// the history's, which go on from the case before.
TEST_F(Terminal, EditsWithTheUsualKeysAndRecallsTheHistory) {
  StartOn(80, {"--link", "script", "--fast"});
  ASSERT_TRUE(ExpectRow("next:")) << screen_->Text();
  Type("show settings\rhelp\r");
  ASSERT_TRUE(Expect("Buttons enabled now")) << seen_;
  struct Case {
    std::string keys;
    const char* row;  // what the row shows after the prompt
  };
  const std::string clear = "\x05\x15";
  const std::vector<Case> cases = {
      {clear + "abc\x1b[D\x1b[DX", "aXbc"},
      {clear + "abc\x01Y\x05Z", "YabcZ"},
      {clear + "one two\x17", "one"},
      {clear + "abcd\x1b[D\x1b[D\x0b", "ab"},
      {clear + "abcd\x1b[D\x1b[D\x7f", "acd"},
      {clear + "abcd\x1b[H\x1b[3~", "bcd"},
      {clear + "ab\x01\x04", "b"},  // Ctrl-D on a line that is not empty deletes
      {clear + "\u00e9t\u00e9\x1b[D\x1b[D\x7f", "t\u00e9"},
      {clear + "draft\x1b[A", "help"},
      {"\x1b[A\x1b[A", "show settings"},  // the oldest stays
      {"\x1b[B", "help"},
      {"\x1b[B\x1b[B", "draft"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Type(c.keys);
    ASSERT_TRUE(WaitUntil([&] {
      return screen_->CursorRow().ends_with(std::string("\u203a ") + c.row);
    })) << screen_->Text();
  }
}

// Start-up never waits on what stands at the history's name: a named pipe there is told after the
// banner, and the first line typed replaces it with a history file.
TEST_F(Terminal, APipeForTheHistoryIsToldAndTheFirstLineReplacesIt) {
  ASSERT_EQ(::mkfifo((folder.Path() / "console-history").c_str(), 0600), 0);
  StartOn(160, {"--link", "script"});
  ASSERT_TRUE(Expect("The console history " + (folder.Path() / "console-history").string() +
                     " cannot be read: it is a named pipe, not a regular file."))
      << seen_;
  ASSERT_TRUE(ExpectRow("next: START/Call Regs or Get Regs")) << screen_->Text();
  Type("quit\r");
  EXPECT_EQ(ExitStatus(), 0) << seen_;
  EXPECT_EQ(testing_support::ReadBytes(folder.Path() / "console-history"), "_HiStOrY_V2_\nquit\n");
}

// Ctrl-Z gives the terminal back (bracketed paste off, the row cleared) and the host stops; when
// it goes on, the editor takes the terminal again and the row comes back as it was.
TEST_F(Terminal, ASuspensionGivesTheTerminalBackAndTheRowReturns) {
  StartOn(80, {"--link", "script", "--fast"});
  ASSERT_TRUE(ExpectRow("next:")) << screen_->Text();
  Type("show");
  ASSERT_TRUE(ExpectRow("\u203a show")) << screen_->Text();
  Type("\x1a");
  ASSERT_TRUE(Expect("\x1b[?2004l")) << seen_;
  int status = 0;
  ASSERT_EQ(::waitpid(pid_, &status, WUNTRACED), pid_);
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(screen_->CursorRow(), "");
  ::kill(pid_, SIGCONT);
  ASSERT_TRUE(Expect("\x1b[?2004h")) << seen_;
  ASSERT_TRUE(ExpectRow("\u203a show")) << screen_->Text();
  Type(" players\r");
  EXPECT_TRUE(Expect("Players (")) << seen_;
}

// A megabyte pasted at once, in a bracketed paste or as plain keys, is refused with one line and
// the host goes on; a line of 60,000 bytes is taken whole. A pasted block of lines lands in the row
// one line at a time, and each runs only on Enter.
TEST_F(Terminal, PastesOfAnySizeAreTakenWholeOrRefusedAndNeverRunUnasked) {
  StartOn(80, {"--link", "script", "--fast"});
  ASSERT_TRUE(ExpectRow("next:")) << screen_->Text();
  const std::string megabyte(1 << 20, 'x');
  struct Case {
    const char* what;
    std::string keys;
  };
  const std::vector<Case> cases = {
      {"bracketed", "\x1b[200~" + megabyte + "\x1b[201~"},
      {"plain keys", megabyte + "\r"},
      {"bracketed, among lines", "\x1b[200~show settings\r" + megabyte + "\rhelp\x1b[201~"},
  };
  std::size_t refusals = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Type(c.keys);
    ++refusals;
    ASSERT_TRUE(WaitUntil([&] { return Count("longer than 64 KiB") == refusals; })) << seen_;
  }
  // The lines of the last paste wait in the row, and run one by one on Enter.
  ASSERT_TRUE(ExpectRow("\u203a show settings")) << screen_->Text();
  EXPECT_EQ(Count("Round 1 of 25"), 0u);
  Type("\r");
  ASSERT_TRUE(Expect("Round 1 of 25")) << seen_;
  ASSERT_TRUE(ExpectRow("\u203a help")) << screen_->Text();
  EXPECT_EQ(Count("Buttons enabled now"), 0u);
  Type("\r");
  ASSERT_TRUE(Expect("Buttons enabled now")) << seen_;

  Type("\x1b[200~# " + std::string(60000, 'y') + "\x1b[201~\r");
  Type("quit\r");
  EXPECT_EQ(ExitStatus(), 0) << seen_;
  EXPECT_EQ(Count("longer than 64 KiB"), refusals);
  EXPECT_THAT(testing_support::ReadBytes(folder.Path() / "console-history"),
              HasSubstr("#\\040" + std::string(60000, 'y') + "\n"));
}

// Ending the host in the middle of a round asks once; a second quit, or Ctrl-D, ends it.
class TerminalQuitting : public Terminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(TerminalQuitting, InTheMiddleOfARoundAsksOnce) {
  StartOn(80, {"--fast", "--seed", "1", "--players", "3"});
  Type("click START/Call Regs\rclick Get Regs\rclick Send 1st Spins\rquit\r");
  ASSERT_TRUE(Expect("a round is in progress and is not in the snapshot; quit again to end"))
      << seen_;
  ASSERT_TRUE(ExpectRow("first spins sent")) << screen_->Text();
  Type(GetParam());
  EXPECT_EQ(ExitStatus(), 0) << seen_;
  EXPECT_TRUE(Expect("the round in progress (round 1) is not in the snapshot")) << seen_;
  EXPECT_EQ(screen_->CursorRow(), "");
}

INSTANTIATE_TEST_SUITE_P(SecondEnd, TerminalQuitting, ::testing::Values("quit\r", "\x04"));

// At every width the row of the prompt, the progress and the line typed ahead fits in one row,
// and nothing is left behind: not while a command runs, nor after, nor after a resize.
class TerminalOfAWidth : public Terminal, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalOfAWidth, NoRowIsLeftBehind) {
  const int columns = GetParam();
  StartOn(columns, {"--seed", "1", "--players", "3"});
  ASSERT_TRUE(ExpectRow("\u203a")) << screen_->Text();
  EXPECT_LT(screen_->Cursor().col, columns - 1);
  Type("slide HScroll1 1\rclick START/Call Regs\rclick Get Regs\rclick Send 1st Spins\r");
  ASSERT_TRUE(ExpectRow("spins")) << screen_->Text();
  Type("show players");  // typed while the spins go out
  ASSERT_TRUE(ExpectRow("show players")) << screen_->Text();
  EXPECT_THAT(StaleRows(), ::testing::IsEmpty()) << screen_->Text();
  // The command ended: the prompt is back, with the line typed ahead.
  ASSERT_TRUE(ExpectRow("next: Get Holds")) << screen_->Text();
  EXPECT_THAT(screen_->CursorRow(), HasSubstr("show players"));
  EXPECT_THAT(StaleRows(), ::testing::IsEmpty()) << screen_->Text();

  // A line longer than the row moves sideways within it.
  Type(" " + std::string(300, 'z'));
  ASSERT_TRUE(WaitUntil([&] { return screen_->CursorRow().ends_with("zzzz"); }));
  EXPECT_LT(screen_->Cursor().col, columns - 1);
  EXPECT_THAT(StaleRows(), ::testing::IsEmpty()) << screen_->Text();
  // A resize draws the row at the new width; what is drawn after it leaves nothing behind.
  for (const int resized : {columns / 2, columns * 2}) {
    const int mark = Mark();
    Resize(resized);
    ASSERT_TRUE(WaitUntil([&] {
      return screen_->Cursor().col < resized - 1 && screen_->CursorRow().ends_with("zzz");
    })) << screen_->Text();
    EXPECT_THAT(StaleRows(mark), ::testing::IsEmpty()) << screen_->Text();
    Type("\x01");  // Ctrl-A: the start of the line comes into view
    ASSERT_TRUE(ExpectRow("show players")) << screen_->Text();
    Type("\r");
    ASSERT_TRUE(Expect("[refused]")) << seen_;
    ASSERT_TRUE(WaitUntil([&] { return screen_->CursorRow().ends_with("\u203a"); }))
        << screen_->Text();
    EXPECT_THAT(StaleRows(mark), ::testing::IsEmpty()) << screen_->Text();
    Type("show players " + std::string(300, 'z'));
  }
}

INSTANTIATE_TEST_SUITE_P(Columns, TerminalOfAWidth, ::testing::Values(40, 60, 80, 200));

}  // namespace
