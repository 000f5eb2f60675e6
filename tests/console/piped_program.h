// The real program with its standard input and output on pipes held by the test, as a tool that
// drives it and reads it line by line has them, or with its output on a terminal of its own.
// Every wait for the program's output is bounded.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_host.h"

namespace testing_support {

// Where the program's standard output goes.
enum class ProgramOutput { Pipe, Terminal };

class PipedProgram : public ::testing::Test {
 protected:
  // Starts the program in the test's folder with these arguments and environment settings
  // ("NAME=VALUE"); its standard error goes to err.txt there.
  void Start(const std::vector<std::string>& arguments, ProgramOutput output = ProgramOutput::Pipe,
             const std::vector<std::string>& environment = {}) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    if (output == ProgramOutput::Pipe) {
      ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    } else {
      ASSERT_EQ(::openpty(&out[0], &out[1], nullptr, nullptr, nullptr), 0);
    }
    const std::string err = (folder.Path() / "err.txt").string();
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (::chdir(folder.Path().c_str()) != 0 || ::dup2(in[0], 0) < 0 || ::dup2(out[1], 1) < 0 ||
          ::dup2(errFd, 2) < 0) {
        ::_exit(127);
      }
      std::vector<char*> argv{const_cast<char*>(SPINVANE_PROGRAM)};
      for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
      }
      argv.push_back(nullptr);
      ::execv(SPINVANE_PROGRAM, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  void TearDown() override {
    CloseInput();
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }

  void Write(std::string_view text) {
    ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  void Signal(int signal) { ::kill(pid_, signal); }

  // Reads until a whole line equal to line has come (at most ten seconds); false when it does not
  // come or the output ends first.
  bool ReadUntil(const std::string& line) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const std::vector<std::string> lines = LinesRead();
      if (std::find(lines.begin(), lines.end(), line) != lines.end()) return true;
      if (!ReadSome(end)) return false;
    }
  }
  // Reads the rest of the output and waits for the program: its exit status.
  int ExitStatus() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadSome(end)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The whole lines read so far, without the CR that a terminal adds.
  [[nodiscard]] std::vector<std::string> LinesRead() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t feed = read_.find('\n'); feed != std::string::npos;
         feed = read_.find('\n', start)) {
      std::string line = read_.substr(start, feed - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      start = feed + 1;
    }
    return lines;
  }

  TempFolder folder;

 private:
  // False at the end of the output (a terminal's end reads as an error) or of the time.
  bool ReadSome(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    pollfd ready{out_, POLLIN, 0};
    if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
    char bytes[65536];
    const ssize_t got = ::read(out_, bytes, sizeof bytes);
    if (got <= 0) return false;
    read_.append(bytes, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  bool exited_ = false;
  std::string read_;
};

}  // namespace testing_support
