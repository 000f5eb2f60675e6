#include "console/terminal_mode.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

namespace console {
namespace {

constexpr std::string_view kPasteOn = "\x1b[?2004h";
// Bracketed paste off, and the editor's row cleared, so that the shell starts on a clean line.
constexpr std::string_view kPasteOff = "\r\x1b[K\x1b[?2004l";

// What the signal handlers need; one terminal mode at a time.
int inputFd = -1;
int outputFd = -1;
termios given{};   // as the terminal was
termios edited{};  // as the editor needs it
bool edits = false;
std::array<int, 2> wakePipe{-1, -1};

void Put(std::string_view bytes) {
  [[maybe_unused]] const ssize_t ignored = ::write(outputFd, bytes.data(), bytes.size());
}

void Wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
}

void Enter() {
  if (edits) ::tcsetattr(inputFd, TCSADRAIN, &edited);
  Put(kPasteOn);
}

void Leave() {
  Put(kPasteOff);
  if (edits) ::tcsetattr(inputFd, TCSADRAIN, &given);
}

// Ctrl-Z: the terminal is given back, the host stops; when it is continued, the editor's mode
// comes back and the row is drawn again.
extern "C" void OnSuspend(int /*signal*/) {
  const int saved = errno;
  Leave();
  ::kill(::getpid(), SIGSTOP);
  Enter();
  Wake();
  errno = saved;
}

extern "C" void OnResize(int /*signal*/) {
  const int saved = errno;
  Wake();
  errno = saved;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

TerminalMode::TerminalMode(int input, int output) {
  inputFd = input;
  outputFd = output;
  if (::pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) wakePipe = {-1, -1};
  edits = ::tcgetattr(input, &given) == 0;
  edited = given;
  // Keys as they come, unechoed; Enter as CR, Ctrl-S and Ctrl-Q as keys, not flow control. The
  // output is processed as before, so that a line feed starts a new line.
  edited.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  edited.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  edited.c_cc[VMIN] = 1;
  edited.c_cc[VTIME] = 0;
  Enter();
  Handle(SIGTSTP, OnSuspend);
  Handle(SIGWINCH, OnResize);
}

TerminalMode::~TerminalMode() {
  Handle(SIGTSTP, SIG_DFL);
  Handle(SIGWINCH, SIG_DFL);
  Leave();
  for (int& fd : wakePipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void TerminalMode::GiveBack() { Leave(); }

void TerminalMode::TakeBack() {
  Enter();
  Wake();
}

int TerminalMode::WakeFd() const { return wakePipe[0]; }

void TerminalMode::Woken() const {
  std::array<char, 64> drained{};
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], drained.data(), drained.size()) > 0) {
  }
}

std::size_t TerminalMode::Columns() const {
  winsize size{};
  if (::ioctl(outputFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

}  // namespace console
