/*
 * Tries Qt in a forked child, because QGuiApplication ends the process when no platform plug-in
 * loads. The parent takes the outcome from the child's exit status and the reason from its
 * standard error, read through a pipe. HasDisplay looks at the environment alone and starts
 * nothing.
 */
#include "ui/display_probe.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace ui {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Everything the child wrote on its standard error.
std::string ReadAll(int fd) {
  std::string text;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got > 0) {
      text.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      // An interrupted read is tried again; any other error returns what has come so far.
      return text;
    }
  }
}

// Skips blank lines: "\n \nno plug-in" gives "no plug-in".
std::string FirstLine(std::string_view text) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) return std::string(line);
    start = end + 1;
  }
  return {};
}

}  // namespace

bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

std::optional<std::string> PlatformFailure() {
  std::array<int, 2> errors{};
  if (::pipe2(errors.data(), O_CLOEXEC) != 0) {
    return std::string("cannot try the Qt platform: ") + std::strerror(errno);
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(errors[0]);
    ::close(errors[1]);
    return std::string("cannot try the Qt platform: ") + std::strerror(errno);
  }
  if (child == 0) {
    ::dup2(errors[1], STDERR_FILENO);
    int argc = 1;
    std::array<char, 9> name{"spinvane"};
    std::array<char*, 2> argv{name.data(), nullptr};
    // Qt ends this child here when no platform plug-in loads; else it has loaded.
    new QGuiApplication(argc, argv.data());
    ::_exit(0);
  }
  ::close(errors[1]);
  // Read to the end before waiting: a child that fills the pipe would block and never exit. The
  // end comes only once the parent's own write end is closed too.
  const std::string said = ReadAll(errors[0]);
  ::close(errors[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal, as by abort, fails WIFEXITED and counts as a failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  const std::string why = FirstLine(said);
  return why.empty() ? "the Qt platform plug-in did not start" : why;
}

}  // namespace ui
