// The real program on a pseudo-terminal, with a terminal emulator (libvterm) that shows the
// screen as the operator would see it. Every wait for the program's output is bounded.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// What a terminal shows: its rows as text, the cursor, and how often it rang.
class Screen {
 public:
  Screen(int rows, int columns) : terminal_(vterm_new(rows, columns)) {
    vterm_set_utf8(terminal_, 1);
    screen_ = vterm_obtain_screen(terminal_);
    callbacks_.bell = [](void* user) {
      ++static_cast<Screen*>(user)->bells_;
      return 1;
    };
    callbacks_.sb_pushline = [](int /*columns*/, const VTermScreenCell* /*cells*/, void* user) {
      ++static_cast<Screen*>(user)->scrolled_;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Screen() { vterm_free(terminal_); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void Feed(std::string_view bytes) { vterm_input_write(terminal_, bytes.data(), bytes.size()); }
  void Resize(int rows, int columns) { vterm_set_size(terminal_, rows, columns); }
  [[nodiscard]] int Rows() const {
    int rows = 0;
    int columns = 0;
    vterm_get_size(terminal_, &rows, &columns);
    return rows;
  }
  // The row's text in UTF-8, without the blanks at its end.
  [[nodiscard]] std::string Row(int row) const {
    int rows = 0;
    int columns = 0;
    vterm_get_size(terminal_, &rows, &columns);
    std::string text;
    for (int column = 0; column < columns;) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
      AppendUtf8(text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
      column += std::max(1, static_cast<int>(cell.width));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  [[nodiscard]] VTermPos Cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
    return position;
  }
  [[nodiscard]] std::string CursorRow() const { return Row(Cursor().row); }
  [[nodiscard]] std::string Text() const {
    std::string text;
    for (int row = 0; row < Rows(); ++row) text += Row(row) + "\n";
    return text;
  }
  [[nodiscard]] int Bells() const { return bells_; }
  // How many rows have scrolled off the top.
  [[nodiscard]] int Scrolled() const { return scrolled_; }

 private:
  static void AppendUtf8(std::string& text, std::uint32_t c) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (c >> 18));
      text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  VTerm* terminal_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  int bells_ = 0;
  int scrolled_ = 0;
};

class PtyProgram : public ::testing::Test {
 protected:
  static constexpr int kRows = 40;

  // Starts the program on a terminal of that width, in a UTF-8 locale, with these arguments.
  void Start(int columns, const std::vector<std::string>& arguments) {
    screen_ = std::make_unique<Screen>(kRows, columns);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = kRows;
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::setenv("LANG", "C.UTF-8", 1);
      ::setenv("TERM", "xterm", 1);
      std::vector<char*> argv{const_cast<char*>(SPINVANE_PROGRAM)};
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(SPINVANE_PROGRAM, argv.data());
      ::_exit(127);
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  void TearDown() override {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }

  // Reads what the program shows until `done` holds (at most ten seconds); false when it never
  // does or the program ends first.
  bool WaitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (!ReadSome(end)) return done();
    }
    return true;
  }
  // Until the raw output holds text after what an earlier Expect found.
  bool Expect(const std::string& text) {
    if (!WaitUntil([&] { return seen_.find(text, from_) != std::string::npos; })) return false;
    from_ = seen_.find(text, from_) + text.size();
    return true;
  }
  // Until the row of the cursor holds text.
  bool ExpectRow(const std::string& text) {
    return WaitUntil([&] { return screen_->CursorRow().find(text) != std::string::npos; });
  }
  // Sends keys of any length, reading the output meanwhile so that neither side blocks.
  void Type(std::string_view keys) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!keys.empty() && std::chrono::steady_clock::now() < end) {
      pollfd ready{fd_, POLLIN | POLLOUT, 0};
      ASSERT_GE(::poll(&ready, 1, 100), 0);
      if ((ready.revents & POLLIN) != 0) ReadAvailable();
      if ((ready.revents & POLLOUT) == 0) continue;
      const ssize_t sent = ::write(fd_, keys.data(), std::min<std::size_t>(keys.size(), 4096));
      if (sent > 0) keys.remove_prefix(static_cast<std::size_t>(sent));
    }
    ASSERT_TRUE(keys.empty()) << "the program took no more keys";
  }
  void Resize(int columns) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = kRows;
    screen_->Resize(kRows, columns);
    ASSERT_EQ(::ioctl(fd_, TIOCSWINSZ, &size), 0);  // the program gets SIGWINCH
  }
  int ExitStatus() {
    // The rest of the output, up to the end of the program, is shown too.
    WaitUntil([] { return false; });
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Each time the raw output holds text.
  [[nodiscard]] std::size_t Count(const std::string& text) const {
    std::size_t count = 0;
    for (auto at = seen_.find(text); at != std::string::npos; at = seen_.find(text, at + 1)) {
      ++count;
    }
    return count;
  }

  std::unique_ptr<Screen> screen_;
  std::string seen_;
  int fd_ = -1;
  pid_t pid_ = -1;

 private:
  bool ReadSome(std::chrono::steady_clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    pollfd ready{fd_, POLLIN, 0};
    if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
    return ReadAvailable();
  }
  bool ReadAvailable() {
    char bytes[65536];
    const ssize_t got = ::read(fd_, bytes, sizeof bytes);
    if (got <= 0) return got < 0 && errno == EAGAIN;
    const std::string_view read(bytes, static_cast<std::size_t>(got));
    seen_.append(read);
    screen_->Feed(read);
    return true;
  }
  std::size_t from_ = 0;
  bool exited_ = false;
};

}  // namespace testing_support
