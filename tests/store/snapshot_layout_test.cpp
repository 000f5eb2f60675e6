// The snapshots that the host writes stay in the layout that the fast paths take. Their bytes are
// the general rules' either way (ini_lists_test); only this tells when a change to the layout or
// to a fast path makes the host read and write every snapshot by the general rules instead.
#include "store/snapshot_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "store/ini_list_layout.h"
#include "store/ini_lists.h"
#include "store/ini_text.h"
#include "store/recovery.h"
#include "support/test_host.h"

namespace store {
namespace {

using testing_support::ReadBytes;
using testing_support::Shown;

class SnapshotLayout : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }

  // The file is read by the places of its lines, and the next snapshot of the lists as they
  // stand (every list for a backup) is written straight into it.
  void ExpectFastPaths(const std::filesystem::path& file, bool everyList) {
    const std::string text = ReadBytes(file);
    SCOPED_TRACE(Shown(text));
    const std::optional<IniListLayout> layout = IniListLayout::Of(text);
    ASSERT_TRUE(layout) << "the reader takes the file by the general rules";
    for (const IniList& list : SnapshotLists(host, everyList)) {
      const IniListLayout::Section* section = layout->Find(list.section);
      ASSERT_NE(section, nullptr) << list.section;
      EXPECT_TRUE(section->HoldsList()) << list.section;
    }
    EXPECT_NE(layout->Find(kRoundSection), nullptr);
    EXPECT_NE(IniListsText(text, SnapshotLists(host, everyList), {kRoundSection, kRoundKey, "2"}),
              nullptr)
        << "the next snapshot is written by the general rules";
  }

  testing_support::TestHost test;
  core::HostConsole& host = *test.host;
  const std::filesystem::path snapshot = test.data.Path() / kRecoveryFileName;
};

TEST_F(SnapshotLayout, EverySnapshotOfANightTakesTheFastPaths) {
  test.Roster({{"Ann", "5000"}, {"Bob", "4000"}, {"Ren\u00e9e", "6000"}});
  for (const char* name : {"Ann", "Bob", "Ren\u00e9e"}) host.avylist.Append(name);
  SaveRecovery(host);
  ExpectFastPaths(snapshot, false);

  test.Roster({{"Ann", "5100"}, {"Ren\u00e9e", "5900"}});  // one player fewer: a stale key stays
  SaveRecovery(host);
  ExpectFastPaths(snapshot, false);

  // A door prize drawn: the pool and the winner add their sections after the others.
  host.drawlist.AppendAll({"Ann", "Ren\u00e9e"});
  host.winnerlist.Append("Ann");
  SaveRecovery(host);
  ExpectFastPaths(snapshot, false);

  // A restart: the door-prize lists are empty again and keep the sections of the last draw.
  host.drawlist.Clear();
  host.winnerlist.Clear();
  SaveRecovery(host);
  ExpectFastPaths(snapshot, false);
}

TEST_F(SnapshotLayout, TheBackupOfALiveRosterTakesTheFastPaths) {
  test.Roster({{"Ann", "5000"}, {"Bob", "4000"}});
  SaveRecovery(host);
  test.Roster({{"Zed", "9"}});
  host.winnerlist.Append("Zed");
  AttemptRecovery(host);
  ExpectFastPaths(test.data.Path() / kRecoveryBackupFileName, true);
}

}  // namespace
}  // namespace store
