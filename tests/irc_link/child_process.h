// A program the real-server tests start: its standard input a pipe the test writes, its output
// to a file, stopped by the test (by its own id) when done.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace irctest {

class ChildProcess {
 public:
  // Starts arguments[0] with the rest as its arguments and environment added to the test's own
  // ("NAME=value" each, in place of the test's own value); standard output and error go to
  // output.
  ChildProcess(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const std::filesystem::path& output);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void WriteLine(const std::string& line);
  void CloseInput();
  // The exit status once it has ended within timeout; nothing when it is still running.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  // SIGTERM, then SIGKILL if it has not ended within a few seconds; returns the exit status.
  int Terminate();
  [[nodiscard]] bool Running();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::optional<int> status_;
};

// Everything in the file, or empty when there is none.
std::string ReadWhole(const std::filesystem::path& file);

// Polls test every 20 ms until it holds or timeout passes; returns its last answer.
bool WaitUntil(const std::function<bool()>& test, std::chrono::milliseconds timeout);

}  // namespace irctest
