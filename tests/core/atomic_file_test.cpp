#include "core/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using testing_support::ReadBytes;

// Records the order of the system calls, and fails the one it is told to, as a full disk would.
class RecordingCalls final : public core::FileCalls {
 public:
  int CreateUnique(std::string& pattern) override {
    return Step("create", [&] { return core::FileCalls::CreateUnique(pattern); });
  }
  ssize_t Write(int fd, const void* bytes, std::size_t size) override {
    return Step("write", [&] { return core::FileCalls::Write(fd, bytes, size); });
  }
  int Sync(int fd) override {
    return Step("sync", [&] { return core::FileCalls::Sync(fd); });
  }
  int Rename(const char* from, const char* to) override {
    return Step("rename", [&] { return core::FileCalls::Rename(from, to); });
  }
  int SyncFolder(const char* folder) override {
    return Step("sync folder", [&] { return core::FileCalls::SyncFolder(folder); });
  }

  std::vector<std::string> steps;
  std::string failing;  // the step that fails with ENOSPC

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

}  // namespace
