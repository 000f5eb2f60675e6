/*
 * Loads real shared libraries to check both outcomes of LoadLibrary: a usable library with an
 * empty error, or null with an error that names the path and the cause. The first test also runs a
 * whole link session, from InitDDE to KillDDE. C callbacks carry no context, so they report into
 * variables at file level, which the test then compares.
 */
#include "link_loader/library_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// The build passes in the paths of both test libraries.
const fs::path kTestLink = SPINVANE_TEST_LINK;
const fs::path kIncompleteLink = SPINVANE_TEST_LINK_INCOMPLETE;

// What the loaded library reports through the C callbacks.
std::vector<std::string> statuses;
std::string chatText;

void RecordStatus(const char* status) { statuses.emplace_back(status); }
void IgnoreEvent(const char* /*a*/, int32_t /*value*/, const char* /*b*/) {}
// Copies the text, so the later check does not depend on the library's buffer.
void RecordText(const char* text) { chatText = text; }

// Returns to the working folder it was made in, even when a test stops early.
class CwdGuard {
 public:
  CwdGuard() : saved_(fs::current_path()) {}
  // The working folder belongs to the whole process, so a change left behind would reach later
  // tests.
  ~CwdGuard() { fs::current_path(saved_); }
  CwdGuard(const CwdGuard&) = delete;
  CwdGuard& operator=(const CwdGuard&) = delete;

 private:
  fs::path saved_;
};

TEST(LibraryLoaderTest, DrivesAWholeExchangeThroughTheLoadedLibrary) {
  const linkloader::LoadResult loaded = linkloader::LoadLibrary(kTestLink.string());
  // Stops here on a failed load, since the pointer is dereferenced below.
  ASSERT_NE(loaded.library, nullptr) << loaded.error;
  EXPECT_EQ(loaded.error, "");
  wadapi::Library& link = *loaded.library;
  // The callbacks only append, so older reports must go before the exact comparison.
  statuses.clear();

  link.InitDDE("Host", RecordStatus, IgnoreEvent, RecordText);
  link.DapiRegister("Host");
  link.DapiCommunicate("Host", wadapi::kSpeak, "", "hello");
  link.DapiCommunicate("Host", wadapi::kEsp, "Alice", "psst");
  link.DapiCommunicate("Host", wadapi::kSpeak, "", "busy please");
  // One status for each send, and none for InitDDE or DapiRegister; only the busy line reports 6.
  EXPECT_THAT(statuses, ElementsAre("0", "0", "6"));

  link.DapiGetAllText("Host");
  // Only the accepted room line shows: the ESP and the busy line are absent.
  EXPECT_EQ(chatText, "Tester: hello\r\n");

  link.DapiUnregister("Host");
  link.KillDDE();
  link.DapiCommunicate("Host", wadapi::kSpeak, "", "after");
  EXPECT_EQ(statuses.size(), 3U) << "no callback runs after KillDDE";
}

TEST(LibraryLoaderTest, MissingFileIsNamedByItsPath) {
  const testing_support::TempFolder folder;
  const fs::path path = folder.Path() / "absent.so";
  const linkloader::LoadResult loaded = linkloader::LoadLibrary(path.string());
  EXPECT_EQ(loaded.library, nullptr);
  EXPECT_EQ(loaded.error, "no chat link library at " + path.string());
}

TEST(LibraryLoaderTest, FileThatIsNotALibraryGivesTheLoadersReason) {
  const testing_support::TempFolder folder;
  const fs::path path = folder.Path() / "notes.so";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(path) << "not a shared object\n";

  const linkloader::LoadResult loaded = linkloader::LoadLibrary(path.string());
  EXPECT_EQ(loaded.library, nullptr);
  const std::string prefix = "the chat link library " + path.string() + " could not be opened: ";
  // Only the beginning is compared, because the reason's wording comes from the system's loader.
  EXPECT_THAT(loaded.error, StartsWith(prefix));
  EXPECT_GT(loaded.error.size(), prefix.size()) << "the loader's own text follows";
}

TEST(LibraryLoaderTest, IncompleteLibraryNamesEveryMissingFunction) {
  const linkloader::LoadResult loaded = linkloader::LoadLibrary(kIncompleteLink.string());
  EXPECT_EQ(loaded.library, nullptr);
  // Both missing names are listed in one error, rather than just the first one found.
  EXPECT_EQ(loaded.error, "the chat link library " + kIncompleteLink.string() +
                              " has no function DapiGetAllText, KillDDE");
}

// dlopen would search the system's folders for a bare name, not the working folder.
TEST(LibraryLoaderTest, RelativePathIsOpenedFromTheWorkingFolder) {
  // Must be made before the folder changes, as it saves the folder current at that moment.
  const CwdGuard guard;
  fs::current_path(kTestLink.parent_path());
  // Read back from the system, which may spell the folder differently from kTestLink, for example
  // with symbolic links resolved.
  const fs::path here = fs::current_path();

  const linkloader::LoadResult complete = linkloader::LoadLibrary(kTestLink.filename().string());
  EXPECT_NE(complete.library, nullptr) << complete.error;

  const linkloader::LoadResult incomplete =
      linkloader::LoadLibrary(kIncompleteLink.filename().string());
  EXPECT_THAT(incomplete.error,
              StartsWith("the chat link library " + (here / kIncompleteLink.filename()).string() +
                         " has no function"));

  const linkloader::LoadResult absent = linkloader::LoadLibrary("absent.so");
  // Given a bare name, the error still shows the full path that was tried.
  EXPECT_EQ(absent.error, "no chat link library at " + (here / "absent.so").string());
}

}  // namespace
