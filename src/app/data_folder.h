// Where the settings and recovery files live.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The folder named on the command line when there is one. Otherwise a program run from its build
// tree keeps its own folder, so that the examples and tests find their files beside it, and an
// installed program uses the XDG data folder ($XDG_DATA_HOME/spinvane, else
// ~/.local/share/spinvane). The folder is absolute; nothing is created here. Nothing when no
// folder can be named (an installed program without HOME or XDG_DATA_HOME).
std::optional<std::filesystem::path> ChooseDataFolder(const std::string& named);

// The folder of the running program.
std::filesystem::path ProgramFolder();

// Whether the running program is the one in its build tree rather than an installed copy.
bool RunsFromBuildTree();

}  // namespace app
