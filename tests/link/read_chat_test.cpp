#include "link/read_chat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string_view>

#include "core/text.h"
#include "link/code_page.h"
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

// The transcript as the scratch file gives it back, read literally: the text through the code page
// with CR LF after it, cut at CR LF or a lone CR, lines of spaces left out, each line widened; the
// host's name from the last line with the key and a colon.
struct LiteralRead {
  std::string scratch;
  std::vector<std::string> lines;
  std::string hostName = "Unknown";
};
LiteralRead ReadLiterally(std::string_view text) {
  LiteralRead read;
  read.scratch = hostlink::ToCodePage(text) + "\r\n";
  const std::string_view all = read.scratch;
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\r', start);
    const std::string line = hostlink::FromCodePage(all.substr(start, end - start));
    start = end + 1;
    if (start < all.size() && all[start] == '\n') ++start;
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    read.lines.push_back(line);
    if (line.find(hostlink::kTranscriptKey) != std::string::npos && line.find(':') != line.npos) {
      read.hostName = core::TrimSpaces(std::string_view(line).substr(0, line.find(':')));
    }
  }
  return read;
}

// Random texts of line breaks, spaces, colons, the key, Windows-1252 letters and, as a text set
// by hand, characters the code page lacks: the lines, the host's name and the scratch file are
// those of the literal read, whether the link hands the bytes over or not.
TEST_F(ReadChat, GivesWhatTheLiteralReadOfTheScratchFileGives) {
  const std::vector<std::string> pieces = {
      "\r",       "\n",           "\r\n",     " ",
      ":",        "Ann",          "b",        std::string(hostlink::kTranscriptKey),
      "\xC3\xA9", "\xE2\x82\xAC", "\xCE\xB1", "\xC2\x81"};
  const auto onText = test.link.onText;
  std::mt19937 random(11);
  for (int round = 0; round < 600; ++round) {
    std::string text;
    for (int length = static_cast<int>(random() % 14); length > 0; --length) {
      text += pieces[random() % pieces.size()];
    }
    host.hostieName = "Unknown";
    if (round % 2 == 0) {
      test.link.onText = onText;
      Read(hostlink::ToCodePage(text));
    } else {
      test.link.onText = nullptr;
      host.worldsawaytext = text;  // as the console's set leaves it
      hostlink::ReadChat(host);
    }
    const LiteralRead expected = ReadLiterally(text);
    ASSERT_EQ(host.WAList.Items(), expected.lines) << ::testing::PrintToString(text);
    ASSERT_EQ(host.hostieName, expected.hostName) << ::testing::PrintToString(text);
    ASSERT_EQ(ReadBytes(Scratch()), expected.scratch) << ::testing::PrintToString(text);
  }
}

}  // namespace
