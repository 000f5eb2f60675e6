/*
 * Reads the link's settings only for their error text, and looks for the plug-in in two places
 * relative to the program's real folder, the installed one first.
 */
#include "irc_link/plugin_location.h"

#include <array>
#include <system_error>

#include "irc_link/irc_settings.h"

namespace irc {

std::string CheckIrcEnvironment() { return ReadIrcSettingsFromEnvironment().error; }

PluginLookup FindIrcPlugin(const std::filesystem::path& programFile) {
  // Resolving links first means a program started through a symbolic link is searched beside its
  // real file. If that fails, the path is used as given.
  std::error_code error;
  std::filesystem::path program = std::filesystem::weakly_canonical(programFile, error);
  if (error) program = programFile;
  const std::filesystem::path folder = program.parent_path();
  // Both places are set by the build: SPINVANE_PLUGIN_DIR under the prefix, and the plug-in's
  // build folder relative to the program's.
  const std::array<std::filesystem::path, 2> candidates = {
      (folder / ".." / SPINVANE_PLUGIN_DIR / SPINVANE_IRC_PLUGIN_FILE).lexically_normal(),
      (folder / SPINVANE_IRC_BUILD_DIR / SPINVANE_IRC_PLUGIN_FILE).lexically_normal()};
  PluginLookup lookup;
  for (const std::filesystem::path& candidate : candidates) {
    // With the error_code overload, a place that cannot be examined counts as not found instead of
    // throwing.
    if (std::filesystem::is_regular_file(candidate, error)) {
      lookup.path = candidate;
      return lookup;
    }
  }
  lookup.error = "the IRC link plug-in is neither at " + candidates[0].string() + " nor at " +
                 candidates[1].string();
  return lookup;
}

}  // namespace irc
