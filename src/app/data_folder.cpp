#include "app/data_folder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

fs::path ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error) : program.parent_path();
}

bool RunsFromBuildTree() {
  std::error_code error;
  const fs::path tree = fs::weakly_canonical(SPINVANE_BUILD_TREE, error);
  if (error) return false;
  const fs::path folder = ProgramFolder();
  // The program lies inside the tree when the tree is a leading part of its folder.
  const auto [treeEnd, folderAt] =
      std::mismatch(tree.begin(), tree.end(), folder.begin(), folder.end());
  return treeEnd == tree.end();
}

std::optional<fs::path> ChooseDataFolder(const std::string& named) {
  std::error_code error;
  if (!named.empty()) {
    // "." and "dir/" name the folder itself: shown without a trailing separator.
    fs::path folder = fs::absolute(named, error).lexically_normal();
    return folder.has_filename() ? folder : folder.parent_path();
  }
  if (RunsFromBuildTree()) return ProgramFolder();
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return fs::path(xdg) / "spinvane";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return fs::path(home) / ".local" / "share" / "spinvane";
  }
  return std::nullopt;
}

}  // namespace app
