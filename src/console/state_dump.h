// The whole state of the host as one JSON object: every list, field and control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/trace.h"
#include "core/host_console.h"

namespace console {

Json DumpState(const core::HostConsole& host);

// The part of a state that a name picks, under the same keys: a whole part ("lists"), or every
// entry of that name ("plyrlist" gives its list, its selection and its control). Names match as
// typed, else whatever their letter case; null when nothing is of that name.
Json StatePart(const Json& state, std::string_view name);

// Every name that StatePart knows, for suggestions.
std::vector<std::string> StatePartNames(const Json& state);

}  // namespace console
