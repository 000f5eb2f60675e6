// A host on the script link and a virtual clock, with the trace written through the console's
// ports as the program writes it; in the window, or driven by console lines.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_ports.h"
#include "core/clocks.h"
#include "core/host_console.h"
#include "core/random_source.h"
#include "script_link/script_link.h"
#include "support/test_host.h"
#include "ui/host_window.h"
#include "ui/window_clock.h"
#include "ui/window_ports.h"

namespace testing_support {

// Started up; the start-up's trace is dropped.
struct TracedHost {
  TracedHost();
  // The trace written since the last call, one event a line.
  std::vector<std::string> TakeTrace();

  std::ostringstream traceText;
  console::Trace trace{&traceText};
  console::Narration quiet{nullptr};
  scriptlink::ScriptLink script{"Keeper"};
  core::StopRequest stop;
  core::VirtualClock virtualClock{43200.5};
  ui::WindowClock windowClock{virtualClock, ui::WindowClock::Pace::Instant, stop};
  console::TracedClock clock{windowClock, trace};
  core::StandardRandom random{7};
  console::ConsoleOperator messages{trace, quiet};
  // Traced, and shown in a box once a window takes them.
  ui::MessageBoxOperator boxes{messages};
  console::ConsoleWindowSystem windows{trace};
  console::ConsoleLinkObserver tracedLink{trace, quiet};
  ui::BusyLinkObserver observer{tracedLink};
  TempFolder data;
  TempFolder scratch;
  core::HostConsole host{core::HostPorts{
      script, clock, random, boxes, windows,
      core::Folders{testing_support::Held(data.Path()), testing_support::Held(scratch.Path())},
      &observer, nullptr, &stop}};
};

// The host in its window, shown; the notices it tells are kept. A test may act in every wait,
// once the window has drawn the model and before the wait's events are seen.
struct WindowHost : TracedHost {
  enum class Messages {
    Traced,  // the operator's messages go to the trace alone
    InBoxes  // and to a modal box over the window, as in the program
  };
  explicit WindowHost(Messages shown = Messages::Traced);
  // Clicks the control's widget with the mouse, as the operator does.
  void Click(std::string_view name);
  [[nodiscard]] QWidget* Widget(std::string_view name) const { return window->WidgetOf(name); }

  std::function<void()> duringWait;
  std::vector<std::string> notices;
  bool closed = false;
  std::unique_ptr<ui::HostWindow> window;
};

}  // namespace testing_support
