// Where the settings and recovery files live when no folder is given.
#pragma once

#include <filesystem>

namespace app {

// The program's own folder when it can be written, otherwise $XDG_DATA_HOME/spinvane
// (by default ~/.local/share/spinvane), created when missing.
std::filesystem::path DefaultDataFolder();

}  // namespace app
