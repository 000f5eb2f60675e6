// The whole state of the host as one JSON object: every list, field and control.
#pragma once

#include "console/trace.h"
#include "core/host_console.h"

namespace console {

Json DumpState(const core::HostConsole& host);

}  // namespace console
