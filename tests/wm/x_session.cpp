/*
 * Runs an X server, a window manager and the host as child processes, and observes them from
 * outside through command-line X tools. The constructor brings the display up first, since its
 * number goes into the environment of everything that follows. Questions about windows go through
 * Tool, whose text output is then searched, so a tool that fails looks like one that found
 * nothing. Logs and the trace are files in folder_, read afresh on each call. StartHost must come
 * before HostEnded, which uses host_ unchecked.
 */
#include "wm/x_session.h"

#include <array>
#include <cstdio>
#include <regex>
#include <stdexcept>

#include "console/program_runner.h"

namespace wmtest {
namespace {

// A program's answer is awaited this long at most.
constexpr std::chrono::seconds kBound(20);

// The exit status is dropped, and a pipe that cannot be opened also gives an empty text.
std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  std::array<char, 4096> buffer{};
  for (std::size_t got = 0; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    text.append(buffer.data(), got);
  }
  ::pclose(pipe);
  return text;
}

// The label becomes part of the regex unescaped. "Width: 552" with the label "Width:" gives 552; a
// missing label gives 0, which can't be told from a real 0.
int Number(const std::string& text, const std::string& label) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(label + R"(\s*(-?\d+))"))) return 0;
  return std::stoi(match[1]);
}

}  // namespace

std::string Named(WindowManager manager) {
  switch (manager) {
    case WindowManager::None:
      return "no window manager";
    case WindowManager::Openbox:
      return "openbox";
    case WindowManager::Fluxbox:
      return "fluxbox";
  }
  return "?";
}

void PrintTo(WindowManager manager, std::ostream* out) { *out << Named(manager); }

XSession::XSession(WindowManager manager, const std::string& resources) {
  // The shell opens descriptor 3 on this file for Xvfb to write its number to; exec then puts Xvfb
  // in the shell's place, so that the child process held here is the server itself.
  const auto number = folder_.Path() / "display";
  // Xvfb names the first free display itself; it stays up when its last client leaves.
  server_ = std::make_unique<irctest::ChildProcess>(
      std::vector<std::string>{"/bin/sh", "-c",
                               "exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten "
                               "tcp -noreset 3>'" +
                                   number.string() + "'"},
      std::vector<std::string>{}, folder_.Path() / "xvfb.log");
  irctest::WaitUntil(
      [&] {
        // The newline comes last, so waiting for it avoids taking the "1" of a half-written "12".
        const std::string said = irctest::ReadWhole(number);
        return !said.empty() && said.back() == '\n';
      },
      kBound);
  // The file's "12\n" makes ":12\n", and the pop below drops the newline. The shortest good
  // answer, ":0\n", has three characters; an empty file leaves just ":".
  display_ = ":" + irctest::ReadWhole(number);
  if (display_.size() < 3) throw std::runtime_error("Xvfb named no display");
  display_.pop_back();
  if (!resources.empty()) {
    // Without -noreset the server would reset once xprop, its sole client so far, left, and the
    // property would be lost.
    Tool("xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER '" + resources + "'");
  }
  if (manager == WindowManager::None) return;
  const std::string program = manager == WindowManager::Openbox ? "openbox" : "fluxbox";
  // HOME points into the test's folder, which keeps the user's own window manager settings out of
  // the result.
  manager_ = std::make_unique<irctest::ChildProcess>(
      std::vector<std::string>{"/bin/sh", "-c", "exec " + program},
      std::vector<std::string>{"DISPLAY=" + display_, "HOME=" + folder_.Path().string()},
      folder_.Path() / "manager.log");
  // A window manager that runs says so on the root window.
  irctest::WaitUntil(
      [&] {
        return Tool("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
      },
      kBound);
}

XSession::~XSession() {
  host_.reset();
  manager_.reset();
  server_.reset();
}

std::string XSession::Tool(const std::string& command) const {
  // The assignment reaches the first program of the command only, so a pipeline's later programs
  // would not get this DISPLAY.
  return Output("DISPLAY=" + display_ + " " + command + " 2>/dev/null");
}

void XSession::StartHost(const std::vector<std::string>& environment) {
  std::vector<std::string> variables = {"DISPLAY=" + display_,
                                        "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb",
                                        // No session bus on this display.
                                        "DBUS_SESSION_BUS_ADDRESS=disabled:"};
  variables.insert(variables.end(), environment.begin(), environment.end());
  host_ = std::make_unique<irctest::ChildProcess>(
      std::vector<std::string>{SPINVANE_PROGRAM, "--window", "--link", "sim", "--fast", "--seed",
                               "1", "--trace", (folder_.Path() / "trace.jsonl").string(),
                               "--data-dir", (folder_.Path() / "data").string()},
      variables, folder_.Path() / "host.log");
}

std::string XSession::WaitForWindow(const std::string& name) const {
  std::string id;
  irctest::WaitUntil(
      [&] {
        const std::string found = Tool("xdotool search --onlyvisible --name '" + name + "'");
        // Several matches come one to a line, and the first is taken.
        id = found.substr(0, found.find('\n'));
        return !id.empty();
      },
      kBound);
  return id;
}

bool XSession::Shown(const std::string& name) const {
  return !Tool("xdotool search --onlyvisible --name '" + name + "'").empty();
}

std::optional<Placed> XSession::Where(const std::string& window) const {
  const std::string info = Tool("xwininfo -id " + window);
  if (info.find("IsViewable") == std::string::npos) return std::nullopt;
  const QRect client(Number(info, "Absolute upper-left X:"), Number(info, "Absolute upper-left Y:"),
                     Number(info, "Width:"), Number(info, "Height:"));
  // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom", where a window manager framed it.
  std::smatch extents;
  const std::string said = Tool("xprop -id " + window + " _NET_FRAME_EXTENTS");
  if (!std::regex_search(said, extents, std::regex(R"(= (\d+), (\d+), (\d+), (\d+))"))) {
    return Placed{client, client};
  }
  // The property's order is left, right, top, bottom, but adjusted takes left, top, right, bottom,
  // hence 1, 3, 2, 4. A 552 x 311 client at 100,100 with extents 1, 1, 20, 5 has a 554 x 336 frame
  // at 99,80.
  return Placed{client, client.adjusted(-std::stoi(extents[1]), -std::stoi(extents[3]),
                                        std::stoi(extents[2]), std::stoi(extents[4]))};
}

std::optional<int> XSession::HostEnded(std::chrono::milliseconds timeout) {
  return host_->Wait(timeout);
}

std::vector<std::string> XSession::Trace() const {
  return testing_support::Lines(irctest::ReadWhole(folder_.Path() / "trace.jsonl"));
}

std::string XSession::HostOutput() const { return irctest::ReadWhole(folder_.Path() / "host.log"); }

void XSession::StopDisplay() {
  // host_ is kept, so that HostEnded can still report how the host ended without its display.
  manager_.reset();
  server_.reset();
}

}  // namespace wmtest
