/*
 * Starts a program with fork and execve, feeds its standard input through a pipe and collects its
 * exit status. The process id, the write end of the pipe and the status once reaped are the shared
 * state. Wait is the one place that reaps the child, and Running, Terminate and the destructor all
 * go through it. WaitUntil supplies the polling, for Wait as well as for outside callers.
 */
#include "irc_link/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere

namespace irctest {

// The argument and environment arrays are built before the fork, so the child allocates nothing
// between fork and execve.
ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& output) {
  // The test's own environment, but for the variables that environment sets anew.
  const auto setAnew = [&](std::string_view variable) {
    const std::string_view name = variable.substr(0, variable.find('='));
    return std::any_of(environment.begin(), environment.end(), [&](const std::string& added) {
      // The size check keeps the index in range, and the '=' keeps "PATHS=x" from replacing PATH.
      return added.size() > name.size() && added.compare(0, name.size(), name) == 0 &&
             added[name.size()] == '=';
    });
  };
  // Owns the text that envp points into, so it must not change once those pointers are taken.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!setAnew(*variable)) variables.emplace_back(*variable);
  }
  variables.insert(variables.end(), environment.begin(), environment.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(variables.size() + 1);
  for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);

  int pipeEnds[2];
  // Close-on-exec keeps the write end out of the started program, which would otherwise hold its
  // own input open and never see its end. The copies dup2 makes lose the flag and stay open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  pid_ = fork();
  if (pid_ == 0) {
    // Linux ties this signal to the thread that forked, so that thread has to outlive the child.
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that dies takes its servers with it
    dup2(pipeEnds[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails. 127 is the shell's status for a command not found, and _exit
    // skips the exit handlers and stream buffers copied from the test.
    _exit(127);
  }
  close(pipeEnds[0]);
  close(out);
  input_ = pipeEnds[1];
}

ChildProcess::~ChildProcess() {
  if (Running()) Terminate();
  CloseInput();
}

// Goes on after partial writes and interrupts. Once the input is closed it does nothing, and
// another write error drops the rest of the line without telling the caller.
void ChildProcess::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t written = 0;
  while (input_ >= 0 && written < text.size()) {
    const ssize_t n = write(input_, text.data() + written, text.size() - written);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) written += static_cast<std::size_t>(n);
  }
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) close(input_);
  // Marks the pipe as closed, so a second call cannot close a descriptor number that has since
  // been reused.
  input_ = -1;
}

// waitpid gives the status of a child only once, so it is kept in status_ for later calls. A child
// ended by a signal counts as 128 plus its number: SIGTERM, 15, gives 143.
std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  WaitUntil(
      [this] {
        if (status_) return true;
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return true;
      },
      timeout);
  return status_;
}

bool ChildProcess::Running() { return !Wait(std::chrono::milliseconds(0)).has_value(); }

int ChildProcess::Terminate() {
  // A reaped id may belong to another process by now, so no signal is sent after the status is
  // known.
  if (!Running()) return *status_;
  kill(pid_, SIGTERM);
  if (const std::optional<int> status = Wait(std::chrono::seconds(5))) return *status;
  kill(pid_, SIGKILL);
  // -1 when even SIGKILL has not ended it within five seconds.
  return Wait(std::chrono::seconds(5)).value_or(-1);
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitUntil(const std::function<bool()>& test, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!test()) {
    // Asks once more at the deadline, so a condition that came true during the last sleep still
    // counts.
    if (std::chrono::steady_clock::now() >= deadline) return test();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace irctest
