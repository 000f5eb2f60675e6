// A virtual X display of a test's own (Xvfb on the first free display, 1280 x 1024 at 96 dpi),
// with a real window manager when the test asks for one, and the host program on it; all of it
// stopped when the test ends.
#pragma once

#include <QRect>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "irc_link/child_process.h"
#include "support/test_host.h"

namespace wmtest {

enum class WindowManager { None, Openbox, Fluxbox };

// "openbox", "no window manager".
std::string Named(WindowManager manager);
// How GoogleTest prints one.
void PrintTo(WindowManager manager, std::ostream* out);

// A top-level window as the X server has it: its client area and the frame the window manager
// drew around it, in pixels of the root window.
struct Placed {
  QRect client;
  QRect frame;
};

class XSession {
 public:
  // resources go to the display's RESOURCE_MANAGER before any program starts ("Xft.dpi:\t144").
  explicit XSession(WindowManager manager, const std::string& resources = "");
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Runs an X tool on this display; its standard output.
  std::string Tool(const std::string& command) const;

  // Starts the host in its window on the simulated room (seed 1, --fast), with the trace in a
  // file; environment is added to the test's own.
  void StartHost(const std::vector<std::string>& environment = {});
  // The id of the visible top-level window whose name matches the extended regex, once there is
  // one (within a bound); empty when none came.
  std::string WaitForWindow(const std::string& name) const;
  [[nodiscard]] std::optional<Placed> Where(const std::string& window) const;
  // Whether a visible top-level window's name matches.
  [[nodiscard]] bool Shown(const std::string& name) const;

  // The host's exit status once it has ended within the bound; nothing when it runs on.
  std::optional<int> HostEnded(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  [[nodiscard]] std::vector<std::string> Trace() const;
  [[nodiscard]] std::string HostOutput() const;
  // Ends the X server under the host.
  void StopDisplay();

  static constexpr const char* kHostWindow = "^Spinvane Hoster 2\\.2";
  static constexpr const char* kRoomWindow = "simulated room$";
  static constexpr QRect kScreen{0, 0, 1280, 1024};

 private:
  testing_support::TempFolder folder_;
  std::string display_;
  std::unique_ptr<irctest::ChildProcess> server_;
  std::unique_ptr<irctest::ChildProcess> manager_;
  std::unique_ptr<irctest::ChildProcess> host_;
};

}  // namespace wmtest
