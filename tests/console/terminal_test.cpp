// The console on a real terminal (a pseudo-terminal): Tab completion, the prompt, history kept in
// the data folder, Ctrl-C dropping the typed line at the input and stopping a command during it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/test_host.h"

namespace {

using ::testing::HasSubstr;

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_col = 160;
    size.ws_row = 50;
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::setenv("LANG", "C.UTF-8", 1);
      ::setenv("TERM", "xterm", 1);
      const std::string data = folder.Path().string();
      ::execl(SPINVANE_PROGRAM, SPINVANE_PROGRAM, "--console", "--link", "script", "--data-dir",
              data.c_str(), nullptr);
      ::_exit(127);
    }
  }
  void TearDown() override {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }

  // Reads what the program shows until it holds text (at most ten seconds).
  bool Expect(const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen_.find(text, from_) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            end - std::chrono::steady_clock::now())
                            .count();
      pollfd ready{fd_, POLLIN, 0};
      if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
      char bytes[4096];
      const ssize_t got = ::read(fd_, bytes, sizeof bytes);
      if (got <= 0) return false;
      seen_.append(bytes, static_cast<std::size_t>(got));
    }
    from_ = seen_.find(text, from_) + text.size();
    return true;
  }
  void Type(const std::string& keys) const {
    ASSERT_EQ(::write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  int ExitStatus() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testing_support::TempFolder folder;
  int fd_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string seen_;
  std::size_t from_ = 0;
};

TEST_F(Terminal, CompletesPromptsKeepsHistoryAndCtrlCDropsOrStops) {
  ASSERT_TRUE(
      Expect("round 1 \u00b7 between rounds \u00b7 next: START/Call Regs or Get Regs \u203a"))
      << seen_;
  Type("set cost\t");
  ASSERT_TRUE(Expect("Cost/Rnd")) << seen_;  // drawn over the typed "cost"
  Type(" 250\r");
  ASSERT_TRUE(Expect("[set] Cost/Rnd (PayAmmt(17)): \"100\" \u2192 \"250\"")) << seen_;

  Type("click Get");
  ASSERT_TRUE(Expect("click Get"));
  ::kill(pid_, SIGINT);  // at the input: the typed line is dropped
  ASSERT_TRUE(Expect("^C")) << seen_;
  Type("slide hscroll1 10\rclick START/Call Regs\r");
  ASSERT_TRUE(Expect("[room] ***Spinvane by Quellorn v 2.2 ***")) << seen_;
  ::kill(pid_, SIGINT);  // during the command: it stops at its next wait, the host goes on
  ASSERT_TRUE(Expect("stopped \"click START/Call Regs\" before its end")) << seen_;
  ASSERT_TRUE(Expect("next: START/Call Regs or Get Regs")) << seen_;
  Type("quit\r");
  EXPECT_EQ(ExitStatus(), 0) << seen_;
  const std::string history = testing_support::ReadBytes(folder.Path() / "console-history");
  EXPECT_THAT(history, HasSubstr("set\\040Cost/Rnd\\040250"));  // libedit's own format
  EXPECT_THAT(history, ::testing::Not(HasSubstr("click\\040Get\n")));
}

// Start-up never waits on what stands at the history's name: a named pipe there is told after the
// banner, and the first line typed replaces it with a history file.
class TerminalWithAPipeForHistory : public Terminal {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkfifo((folder.Path() / "console-history").c_str(), 0600), 0);
    Terminal::SetUp();
  }
};

TEST_F(TerminalWithAPipeForHistory, TheBannerTellsItAndTheFirstLineReplacesIt) {
  ASSERT_TRUE(Expect("The console history " + (folder.Path() / "console-history").string() +
                     " cannot be read: it is a named pipe, not a regular file."))
      << seen_;
  ASSERT_TRUE(Expect("next: START/Call Regs or Get Regs")) << seen_;
  Type("quit\r");
  EXPECT_EQ(ExitStatus(), 0) << seen_;
  EXPECT_EQ(testing_support::ReadBytes(folder.Path() / "console-history"), "_HiStOrY_V2_\nquit\n");
}

}  // namespace
