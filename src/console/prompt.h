// The console's prompt: where the round stands and what comes next, from the round buttons that
// are enabled, and the link's status when it is not "0".
#pragma once

#include <string>

#include "console/glyphs.h"
#include "core/host_console.h"

namespace console {

// For example "round 3 · first spins sent · next: Get Holds › ".
std::string Prompt(const core::HostConsole& host, const Glyphs& glyphs);

}  // namespace console
