// "spinvane history": the tournament's history of a data folder, read without the folder's lock
// (a running host may be writing it) and without a file created.
#pragma once

#include "app/options.h"

namespace app {

// Prints every round of every tournament, as a table or CSV; returns the exit status: 2 when the
// folder holds no history that can be read.
int RunHistory(const HistoryOptions& options);

}  // namespace app
