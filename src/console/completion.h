// Tab completion of the console's actions, of control names and captions (a button's alone too),
// and of player names after "select plyrlist" and "select dellist".
#pragma once

#include <string>
#include <vector>

#include "core/host_console.h"

namespace console {

// Every whole line that the line typed so far can become; letter case is forgiven.
std::vector<std::string> Completions(const core::HostConsole& host, const std::string& line);

}  // namespace console
