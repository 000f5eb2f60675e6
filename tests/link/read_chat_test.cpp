#include "link/read_chat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"
#include "linkkit/code_page.h"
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

// Whatever is planted at the scratch name is replaced by a file of its own, never written through.
TEST_F(ReadChat, WhatIsPlantedAtTheScratchNameIsReplacedNotWrittenThrough) {
  const auto victim = test.data.Path() / "victim";
  const std::vector<
      std::pair<const char*, void (*)(const std::filesystem::path&, const std::filesystem::path&)>>
      plants = {
          {"a symbolic link", [](const auto& to, const auto& at) { create_symlink(to, at); }},
          {"a second name", [](const auto& to, const auto& at) { create_hard_link(to, at); }},
          {"a named pipe", [](const auto& /*to*/, const auto& at) { ::mkfifo(at.c_str(), 0600); }},
      };
  for (const auto& [plant, make] : plants) {
    std::filesystem::remove(Scratch());
    std::ofstream(victim) << "keep me";
    make(victim, Scratch());
    Read("hello");
    EXPECT_EQ(ReadBytes(victim), "keep me") << plant;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Scratch())))
        << plant;
    EXPECT_EQ(std::filesystem::hard_link_count(Scratch()), 1U) << plant;
    EXPECT_EQ(ReadBytes(Scratch()), "hello\r\n") << plant;
  }
}

// The host's own scratch file is rewritten in place, a shorter text leaving nothing of the longer.
TEST_F(ReadChat, TheScratchFileIsRewrittenInPlace) {
  Read("a longer text");
  struct stat before {};
  ASSERT_EQ(::stat(Scratch().c_str(), &before), 0);
  Read("ab");
  struct stat after {};
  ASSERT_EQ(::stat(Scratch().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadBytes(Scratch()), "ab\r\n");
}

TEST_F(ReadChat, AnUnwritableFolderStillGivesTheTranscriptAndWarnsOnce) {
  host.ports.folders.scratch = testing_support::RemovedFolder(test.scratch);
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

TEST_F(ReadChat, TheTranscriptStaysAsReadWhenTheChatTextChangesAfter) {
  test.link.text = "a\r\nb";
  hostlink::ReadChat(host);
  host.TextField("worldsawaytext")->append("\r\nedited");
  EXPECT_EQ(host.WAList.View(1), "b");
  host.worldsawaytext = "replaced";
  EXPECT_EQ(host.WAList.View(0), "a");
  EXPECT_EQ(host.WAList.Count(), 2);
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
  read.scratch = linkkit::ToCodePage(text) + "\r\n";
  const std::string_view all = read.scratch;
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\r', start);
    const std::string line = linkkit::FromCodePage(all.substr(start, end - start));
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
  const std::vector<std::string> textParts = {
      "\r",       "\n",           "\r\n",     " ",
      ":",        "Ann",          "b",        std::string(hostlink::kTranscriptKey),
      "\xC3\xA9", "\xE2\x82\xAC", "\xCE\xB1", "\xC2\x81"};
  const auto onText = test.link.onText;
  std::mt19937 random(11);
  for (int round = 0; round < 600; ++round) {
    std::string text;
    for (int length = static_cast<int>(random() % 14); length > 0; --length) {
      text += textParts[random() % textParts.size()];
    }
    host.hostieName = "Unknown";
    if (round % 2 == 0) {
      test.link.onText = onText;
      Read(linkkit::ToCodePage(text));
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
