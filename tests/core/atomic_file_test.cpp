#include "core/atomic_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using testing_support::ReadBytes;

// Records the order of the system calls, and fails the one it is told to, as a full disk would.
class RecordingCalls final : public core::FileCalls {
 public:
  int CreateUnique(int folder, std::string& name) override {
    return Step("create", [&] { return core::FileCalls::CreateUnique(folder, name); });
  }
  ssize_t Write(int fd, const void* bytes, std::size_t size) override {
    if (duringWrite) duringWrite();
    return Step("write", [&] { return core::FileCalls::Write(fd, bytes, size); });
  }
  int Sync(int fd) override {
    return Step("sync", [&] { return core::FileCalls::Sync(fd); });
  }
  int Rename(int folder, const char* from, const char* to) override {
    return Step("rename", [&] { return core::FileCalls::Rename(folder, from, to); });
  }
  int SyncFolder(int folder) override {
    return Step("sync folder", [&] { return core::FileCalls::SyncFolder(folder); });
  }

  std::vector<std::string> steps;
  std::string failing;                // the step that fails with ENOSPC
  std::function<void()> duringWrite;  // what else happens while the file is written

 private:
  template <typename Call>
  auto Step(const char* name, Call call) -> decltype(call()) {
    steps.emplace_back(name);
    if (failing == name) {
      errno = ENOSPC;
      return -1;
    }
    return call();
  }
};

class AtomicFile : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  std::filesystem::path file = folder.Path() / "snapshot.ini";
  RecordingCalls calls;
};

// The new file is on the disk before the rename, and the rename before the call returns: a power
// cut then brings back the old file or the new one, never the old one after a reported save.
TEST_F(AtomicFile, ASyncedReplacementSyncsTheFileThenRenamesThenSyncsTheFolder) {
  ASSERT_EQ(core::ReplaceFile(file, "new", core::Durability::Synced, calls), "");
  EXPECT_THAT(calls.steps, ElementsAre("create", "write", "sync", "rename", "sync folder"));
  EXPECT_EQ(ReadBytes(file), "new");
}

TEST_F(AtomicFile, AFlushedReplacementSyncsNothing) {
  ASSERT_EQ(core::ReplaceFile(file, "new", core::Durability::Flushed, calls), "");
  EXPECT_THAT(calls.steps, ElementsAre("create", "write", "rename"));
}

// A full disk at any step before the rename fails the save, and the old file stays whole with no
// temporary file left beside it.
TEST_F(AtomicFile, AFailedStepLeavesTheOldFileWholeAndNothingBeside) {
  for (const char* failing : {"create", "write", "sync", "rename"}) {
    SCOPED_TRACE(failing);
    testing_support::WriteBytes(file, "old");
    calls.steps.clear();
    calls.failing = failing;
    const std::string error = core::ReplaceFile(file, "new", core::Durability::Synced, calls);
    EXPECT_THAT(error, ::testing::HasSubstr("No space left on device"));
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

// The folder is held by its handle: moved away, with a new folder made at its old path, it still
// takes the file, and the new folder gets nothing.
TEST_F(AtomicFile, AFileOfAHeldFolderIsReplacedWhereTheFolderIsNow) {
  const std::filesystem::path named = folder.Path() / "data";
  std::filesystem::create_directory(named);
  const core::HeldFolder held = testing_support::Held(named);
  std::filesystem::rename(named, folder.Path() / "moved");
  std::filesystem::create_directory(named);
  const core::FileAt target = held.File("snapshot.ini");
  EXPECT_EQ(target.shown, folder.Path() / "moved" / "snapshot.ini");
  ASSERT_EQ(core::ReplaceFile(target, "new", core::Durability::Synced, calls), "");
  EXPECT_THAT(calls.steps, ElementsAre("create", "write", "sync", "rename", "sync folder"));
  EXPECT_EQ(ReadBytes(folder.Path() / "moved" / "snapshot.ini"), "new");
  EXPECT_TRUE(std::filesystem::is_empty(named));
}

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A clean-up while a replacement is being written leaves the writer's temporary file alone: the
// writer holds it locked until it is renamed.
TEST_F(AtomicFile, ACleanUpDuringAWriteLeavesTheWritersTemporaryFileAlone) {
  const core::HeldFolder held = testing_support::Held(folder.Path());
  std::set<std::string> during;
  calls.duringWrite = [&] {
    core::RemoveLeftoverTemporaries(held, {"snapshot.ini"});
    during = Names(folder.Path());
  };
  ASSERT_EQ(core::ReplaceFile(held.File("snapshot.ini"), "new", core::Durability::Synced, calls),
            "");
  ASSERT_EQ(during.size(), 1u);
  EXPECT_THAT(*during.begin(), ::testing::MatchesRegex("\\.snapshot\\.ini~spinvane-temporary-"
                                                       "[A-Za-z0-9]{6}"));
  EXPECT_THAT(Names(folder.Path()), ElementsAre("snapshot.ini"));
}

// A writer killed in the middle of a replacement leaves its temporary file, which no one holds
// any more: the clean-up removes it, and the old file stays whole.
TEST_F(AtomicFile, TheTemporaryFileOfAKilledWriterIsRemoved) {
  testing_support::WriteBytes(file, "old");
  const core::HeldFolder held = testing_support::Held(folder.Path());
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    calls.duringWrite = [] { ::raise(SIGKILL); };
    static_cast<void>(
        core::ReplaceFile(held.File("snapshot.ini"), "new", core::Durability::Synced, calls));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(Names(folder.Path()).size(), 2u);
  core::RemoveLeftoverTemporaries(held, {"snapshot.ini"});
  EXPECT_THAT(Names(folder.Path()), ElementsAre("snapshot.ini"));
  EXPECT_EQ(ReadBytes(file), "old");
}

// Only what a killed writer left goes: a regular file of ours, named as a temporary file of one
// of the files given, and held by no one. The operator's copies, whatever their names, stay.
TEST_F(AtomicFile, TheCleanUpRemovesOnlyTheLeftoversOfAKilledWriter) {
  const std::string mark = ".vantorhoster.ini~spinvane-temporary-";
  const std::set<std::string> leftovers = {mark + "a1B2c3", ".temp.tmp~spinvane-temporary-Zz9yY8"};
  const std::set<std::string> kept = {"vantorhoster.ini",
                                      "vantorhoster.ini.backup",
                                      "vantorhoster.ini.round3",
                                      "vantorSettings.ini.oldone",
                                      "vantorhoster.ini.a1B2c3",
                                      mark + "a1B2c",
                                      mark + "a1B2c34",
                                      mark + "a1-2c3",
                                      ".other.ini~spinvane-temporary-a1B2c3",
                                      "vantorhoster.ini~spinvane-temporary-a1B2c3"};
  for (const auto& names : {leftovers, kept}) {
    for (const std::string& name : names) testing_support::WriteBytes(folder.Path() / name, "x");
  }
  // A folder, a link and a file that a live writer holds, all under a leftover's name, stay too.
  std::filesystem::create_directory(folder.Path() / (mark + "Folder"));
  std::filesystem::create_symlink(folder.Path() / "vantorhoster.ini",
                                  folder.Path() / (mark + "Linked"));
  const std::string live = mark + "Live00";
  testing_support::WriteBytes(folder.Path() / live, "x");
  const int writer = ::open((folder.Path() / live).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  core::RemoveLeftoverTemporaries(testing_support::Held(folder.Path()),
                                  {"vantorhoster.ini", "vantorSettings.ini", "temp.tmp"});
  ::close(writer);
  std::set<std::string> expected = kept;
  expected.insert({mark + "Folder", mark + "Linked", live});
  EXPECT_EQ(Names(folder.Path()), expected);
}

}  // namespace
