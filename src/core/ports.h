// The narrow interfaces through which the host reaches everything outside the process.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/held_folder.h"

namespace core {

class HostConsole;

// Blocking waits and readings of time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(int milliseconds) = 0;
  // A steady reading in milliseconds, for measuring how long something lasted.
  virtual std::int64_t NowMs() = 0;
  // The real steady clock in milliseconds, also where NowMs is virtual: for a bound that must
  // hold in real time.
  virtual std::int64_t RealMs() = 0;
  // The time of day, in seconds since midnight with fractions.
  virtual double SecondsSinceMidnight() = 0;
};

// A clock that tells the time of another and changes only how a wait goes.
class ClockThrough : public Clock {
 public:
  explicit ClockThrough(Clock& inner) : inner_(inner) {}
  std::int64_t NowMs() override { return inner_.NowMs(); }
  std::int64_t RealMs() override { return inner_.RealMs(); }
  double SecondsSinceMidnight() override { return inner_.SecondsSinceMidnight(); }

 protected:
  [[nodiscard]] Clock& Inner() const { return inner_; }

 private:
  Clock& inner_;
};

// Uniform values in [0, 1), from one generator seeded once.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(double secondsSinceMidnight) = 0;
  virtual double Uniform() = 0;
};

// A modal message box with one OK button, captioned with the application title.
class Operator {
 public:
  virtual ~Operator() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

// The window system's stacking order for the stay-on-top switch.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual void SetTopMost(bool topMost) = 0;
};

// Where files live, held by their handles: the data folder (the settings and recovery files, the
// console's history) and the folder of the transcript scratch file.
struct Folders {
  HeldFolder data;
  HeldFolder scratch;
};

// What a paced command is doing, as its progress names it: "Sending 1st spins", counting
// "first spins".
struct Activity {
  std::string_view doing;
  std::string_view items;
};

// How far the command in progress has come, told as each paced step goes out: the window's status
// line and bar, the console's rewriting line. Never traced.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void Report(const Activity& activity, std::ptrdiff_t done, std::ptrdiff_t total) = 0;
};

// A request to stop the command in progress at its next wait: raised by a signal or by the
// window closed during a command, read by every wait and the busy retry. Lock-free, so that a
// signal handler may raise it.
class StopRequest {
 public:
  void Raise() noexcept { raised_.store(true); }
  void Clear() noexcept { raised_.store(false); }
  [[nodiscard]] bool Raised() const noexcept { return raised_.load(); }

 private:
  std::atomic<bool> raised_{false};
  static_assert(std::atomic<bool>::is_always_lock_free);
};

// Thrown by a wait that a stop request ends; caught where the command was started, so that it
// never crosses a command.
struct CommandStopped {};

// The tournament's record of every round, kept beside the snapshot. It never changes the round
// nor the host's files: whatever fails is its own to tell.
class History {
 public:
  virtual ~History() = default;
  // "Next Round", before the counter counts on: the round just played as the host holds it.
  virtual void RecordRound(HostConsole& host) = 0;
  // "Attempt Recovery" brought back a snapshot that holds the results of round `snapshotRound`
  // (as the counter showed it; empty when the file does not say): rounds recorded after it are
  // not the restored tournament's.
  virtual void Recovered(HostConsole& host, std::string_view snapshotRound) = 0;
  // Writes run beside the host's work: a failure of one that has ended since is told here, at
  // every use of a control, and the next write waits for the last.
  virtual void TellFinishedWrites(HostConsole& host) = 0;
};

// Sees every call the host makes on the chat link, with its texts as the host holds them.
using LinkArg = std::variant<std::string, std::int32_t>;
class LinkObserver {
 public:
  virtual ~LinkObserver() = default;
  virtual void OnLinkCall(std::string_view call, const std::vector<LinkArg>& args) = 0;
  // The link answered the last send busy; the sender tries it again.
  virtual void OnLinkBusy() {}
  // A line spoken or sent is done with: it went out after this many attempts with the link's
  // last status, or the sender gave it up on a link that stayed busy.
  virtual void OnLineDone(int attempts, bool delivered, std::string_view status) {
    static_cast<void>(attempts);
    static_cast<void>(delivered);
    static_cast<void>(status);
  }
  // The link told the operator something of itself: a lost connection, a kick, a refused line.
  virtual void OnLinkNotice(std::string_view text) { static_cast<void>(text); }
};

}  // namespace core
