// What the host program needs for "--link irc": the settings checked before the link opens, and
// the installed plug-in found beside the program.
#pragma once

#include <filesystem>
#include <string>

namespace irc {

// Checks the IRC link's settings in this process's environment: one line saying what is wrong,
// or empty when they are usable. The password is never part of it.
std::string CheckIrcEnvironment();

struct PluginLookup {
  std::filesystem::path path;  // the plug-in found; empty when none was
  std::string error;           // then: the places looked in
};

// The IRC plug-in for the program file programFile: where "cmake --install" puts it,
// <program dir>/../lib/spinvane/, else where the build tree builds it.
PluginLookup FindIrcPlugin(const std::filesystem::path& programFile);

}  // namespace irc
