// The one table from the window's controls to their commands, used by both front-ends.
#pragma once

#include <string_view>

#include "core/host_console.h"

namespace game {

enum class ControlUse {
  Done,
  Stopped,         // a stop request ended the command at one of its waits
  UnknownControl,  // no control has that name or caption
  NotClickable,    // a label, field, list, slider or frame
  Hidden,          // the control or a frame around it is not shown
  Disabled,        // the control or a frame around it is disabled
};

// Presses the button, option button or check box as a mouse click would. A stop request ends the
// command at its next wait; the host's state stays usable.
ControlUse Click(core::HostConsole& host, std::string_view nameOrCaption);
// Sets the check box to on, then runs what its click runs, even when it already stood so.
ControlUse SetCheck(core::HostConsole& host, std::string_view nameOrCaption, bool on);
// Why a use was refused, for the operator.
std::string_view Explain(ControlUse use);

// The check that every use of a control makes first: found, shown and enabled.
ControlUse CheckUsable(const core::HostConsole& host, const core::Control* control);

}  // namespace game
