#include "link/read_chat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::ReadBytes;
using testing_support::TestHost;

class ReadChat : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }
  // The chat window shows these bytes; the transcript is read.
  const std::vector<std::string>& Read(std::string windowText) {
    test.link.text = std::move(windowText);
    hostlink::ReadChat(host);
    return host.WAList.Items();
  }
  std::filesystem::path Scratch() const { return test.scratch.Path() / "temp.tmp"; }
  TestHost test;
  core::HostConsole& host = *test.host;
};

TEST_F(ReadChat, SplitsAtCrLfAndLoneCrKeepsLoneLfAndSkipsLinesOfSpaces) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"first\r\n\r\nthird", {"first", "third"}},
      {"a\rb\r\nc", {"a", "b", "c"}},
      {"a\nb\nc", {"a\nb\nc"}},
      {"   \r\n\t\r\n  lead", {"\t", "  lead"}},
      {"trail  \r\n", {"trail  "}},
      {"a\r\r\nb", {"a", "b"}},
      {"", {}},
      {"\r\n \r\n", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.text), c.lines) << '"' << c.text << '"';
  }
}

TEST_F(ReadChat, BeforeAnyTextTheTranscriptIsTheInitialText) {
  test.link.onText = nullptr;  // the library never delivers a text
  hostlink::ReadChat(host);
  EXPECT_THAT(host.WAList.Items(), ElementsAre("Text1"));
}

TEST_F(ReadChat, HostNameComesFromTheLastBannerLineCutAtItsFirstColon) {
  struct Case {
    const char* text;
    const char* hostName;
  };
  const Case cases[] = {
      {"Ann: ***Spinvane by Quellorn v 2.2 ***", "Ann"},
      {"ESP from Bob: Spinvane by Quellorn", "ESP from Bob"},
      {": Spinvane by Quellorn", ""},
      {"  Ann  : Spinvane by Quellorn\r\nCarl: Spinvane by Quellorn: again", "Carl"},
      {"Ann: Spinvane by Quellorn\r\nno colon Spinvane by Quellorn", "Ann"},
      {"Ren\xe9"
       "e: Spinvane by Quellorn",
       "Renée"},
  };
  for (const Case& c : cases) {
    host.hostieName = "Unknown";
    Read(c.text);
    EXPECT_EQ(host.hostieName, c.hostName) << c.text;
  }
}

TEST_F(ReadChat, LinesWithoutTheKeyLeaveTheHostNameAsItWas) {
  Read("Ann: spinvane by quellorn\r\nBob: hello");
  EXPECT_EQ(host.hostieName, "Unknown");
  host.hostieName = "Keeper";
  Read("Bob: hi");
  EXPECT_EQ(host.hostieName, "Keeper");
}

TEST_F(ReadChat, RewritesTheScratchFileAsEightBitTextFollowedByCrLf) {
  Read(
      "Ren\xe9"
      "e: \x80\r\nb");
  EXPECT_EQ(ReadBytes(Scratch()),
            "Ren\xe9"
            "e: \x80\r\nb\r\n");
  EXPECT_THAT(host.WAList.Items(), ElementsAre("Renée: €", "b"));
  Read("");
  EXPECT_EQ(ReadBytes(Scratch()), "\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(test.scratch.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ReadChat, ALinkPlantedAtTheScratchNameIsReplacedNotFollowed) {
  const auto victim = test.data.Path() / "victim";
  std::ofstream(victim) << "keep me";
  std::filesystem::create_symlink(victim, Scratch());
  Read("hello");
  EXPECT_EQ(ReadBytes(victim), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(Scratch()));
  EXPECT_EQ(ReadBytes(Scratch()), "hello\r\n");
}

TEST_F(ReadChat, AnUnwritableFolderStillGivesTheTranscriptAndWarnsOnce) {
  host.ports.folders.scratch = test.scratch.Path() / "missing";
  EXPECT_THAT(Read("a\r\nb"), ElementsAre("a", "b"));
  EXPECT_THAT(Read("c"), ElementsAre("c"));
  ASSERT_EQ(test.messages.boxes.size(), 1u);
  EXPECT_THAT(test.messages.boxes[0], ::testing::HasSubstr("temp.tmp"));
}

TEST_F(ReadChat, EveryReadTakesTheWholeTextAfresh) {
  Read("a\r\nb");
  EXPECT_THAT(Read("a\r\nb\r\nc"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(Read("\r\n"), IsEmpty());
}

}  // namespace
