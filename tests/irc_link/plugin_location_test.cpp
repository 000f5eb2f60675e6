#include "irc_link/plugin_location.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/test_host.h"

namespace {

using ::testing::HasSubstr;

TEST(IrcPluginLocation, FoundWhereTheInstallPutsItBesideTheProgram) {
  testing_support::TempFolder prefix;
  const auto program = prefix.Path() / "bin" / "spinvane";
  const auto plugin = prefix.Path() / "lib" / "spinvane" / "libspinvane-irc.so";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::create_directories(plugin.parent_path());
  std::ofstream(program) << "";
  EXPECT_THAT(irc::FindIrcPlugin(program).error, HasSubstr(plugin.string()));
  std::ofstream(plugin) << "";
  const irc::PluginLookup found = irc::FindIrcPlugin(program);
  EXPECT_EQ(found.path, plugin);
  EXPECT_EQ(found.error, "");
}

TEST(IrcPluginLocation, FoundInTheBuildTreeBesideTheBuiltProgram) {
  EXPECT_EQ(irc::FindIrcPlugin(SPINVANE_PROGRAM).path,
            std::filesystem::weakly_canonical(SPINVANE_IRC_PLUGIN));
}

TEST(IrcPluginLocation, TheEnvironmentCheckSaysWhatIsWrongInOneLine) {
  setenv("SPINVANE_IRC", "irc://Keeper@127.0.0.1:6667/slots", 1);
  EXPECT_EQ(irc::CheckIrcEnvironment(), "");
  setenv("SPINVANE_IRC", "irc://Keeper@127.0.0.1:6667", 1);
  EXPECT_THAT(irc::CheckIrcEnvironment(), HasSubstr("SPINVANE_IRC"));
  unsetenv("SPINVANE_IRC");
}

}  // namespace
