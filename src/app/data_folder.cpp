#include "app/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path DefaultDataFolder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && ::access(program.parent_path().c_str(), W_OK) == 0) return program.parent_path();

  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path(error);
  }
  auto folder = base / "spinvane";
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace app
