// A host killed at any moment while it writes snapshots leaves the old snapshot or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "store/recovery.h"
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
  std::mt19937 random(3);
  TestHost test;
  test.Start();
  const auto file = test.data.Path() / "vantorhoster.ini";
  Roster(*test.host, 0);
  store::SaveRecovery(*test.host);
  Roster(*test.host, 1);
  store::SaveRecovery(*test.host);  // the file now alternates between the two
  for (int kill = 0; kill < 20; ++kill) {
    int written[2];
    ASSERT_EQ(::pipe(written), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(written[0]);
      for (int round = 0;; ++round) {
        Roster(*test.host, round % 2);
        store::SaveRecovery(*test.host);
        if (::write(written[1], "x", 1) != 1) ::_exit(1);
      }
    }
    ::close(written[1]);
    // Let the child finish some snapshots, then kill it somewhere inside the next one.
    const int snapshotsBeforeKill = std::uniform_int_distribution<int>(1, 8)(random);
    char byte = 0;
    for (int i = 0; i < snapshotsBeforeKill; ++i) ASSERT_EQ(::read(written[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(written[0]);
    const std::string left = ReadBytes(file);
    EXPECT_TRUE(left == snapshots[0] || left == snapshots[1]) << "kill " << kill;
  }
}

}  // namespace
