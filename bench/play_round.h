// A whole round of the host, command by command, as the operator plays it.
#pragma once

#include <functional>

#include "core/host_console.h"

namespace bench {

// afterEach, if given, is called after every command, as a front-end tells its views.
void PlayRound(core::HostConsole& host, const std::function<void()>& afterEach = nullptr);
// A round of a few players, which brings in the code and the collation data that any round reads,
// so that a peak measured after it counts a round's own memory.
void WarmUpRound();

}  // namespace bench
