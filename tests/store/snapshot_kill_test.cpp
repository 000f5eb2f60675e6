// A host killed at any moment while it writes snapshots leaves the old snapshot or the new one.
#include <gtest/gtest.h>

#include <string>

#include "store/recovery.h"
#include "support/kill_loop.h"
#include "support/test_host.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TestHost;

// Fills the roster for snapshot `which` (0 or 1): two rosters of different sizes and names.
void Roster(core::HostConsole& host, int which) {
  host.plyrlist.Clear();
  host.scorelist.Clear();
  const int players = which == 0 ? 300 : 200;
  for (int i = 0; i < players; ++i) {
    host.plyrlist.Append((which == 0 ? "Ann " : "Bob ") + std::to_string(i));
    host.scorelist.Append(std::to_string(i * (which + 1)));
  }
}

// The bytes of each snapshot, written one after the other from a missing file.
std::array<std::string, 2> SnapshotBytes() {
  std::array<std::string, 2> bytes;
  TestHost test;
  test.Start();
  for (int which = 0; which < 2; ++which) {
    Roster(*test.host, which);
    store::SaveRecovery(*test.host);
    bytes[static_cast<std::size_t>(which)] = ReadBytes(test.data.Path() / "vantorhoster.ini");
  }
  return bytes;
}

TEST(SnapshotKill, EveryKillLeavesAWholeSnapshot) {
  const auto snapshots = SnapshotBytes();
  TestHost test;
  test.Start();
  const auto file = test.data.Path() / "vantorhoster.ini";
  Roster(*test.host, 0);
  store::SaveRecovery(*test.host);
  Roster(*test.host, 1);
  store::SaveRecovery(*test.host);  // the file now alternates between the two
  testing_support::KillWhileWriting(
      20, 8, 3,
      [&](int write) {
        Roster(*test.host, write % 2);
        store::SaveRecovery(*test.host);
      },
      [&](int kill) {
        const std::string left = ReadBytes(file);
        EXPECT_TRUE(left == snapshots[0] || left == snapshots[1]) << "kill " << kill;
      });
}

}  // namespace
