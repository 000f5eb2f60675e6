// Whether the window can be had, asked before the program constructs its QApplication: Qt ends
// the process inside that constructor when no platform plug-in loads.
#pragma once

#include <optional>
#include <string>

namespace ui {

// DISPLAY or WAYLAND_DISPLAY names a display.
bool HasDisplay();

// Why Qt's platform plug-in cannot start here, in one line; nothing when it can. A child
// process tries it, so that a failure ends the child and not this process.
std::optional<std::string> PlatformFailure();

}  // namespace ui
