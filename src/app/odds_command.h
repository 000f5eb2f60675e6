// "spinvane odds": the exact odds of one round for the settings of a data folder or file, without
// a link, a lock or a file created.
#pragma once

#include "app/options.h"

namespace app {

// Prints the odds table (or its JSON); returns the exit status: 2 for a settings file that is
// missing or cannot be read.
int RunOdds(const OddsOptions& options);

}  // namespace app
