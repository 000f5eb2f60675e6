// A whole round of the host, command by command, as the operator plays it.
#pragma once

#include <functional>

#include "core/host_console.h"

namespace bench {

// afterEach, if given, is called after every command, as a front-end tells its views.
void PlayRound(core::HostConsole& host, const std::function<void()>& afterEach = nullptr);

}  // namespace bench
