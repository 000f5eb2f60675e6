// What the room can type, played through the console on the script link: odd names, control
// characters, huge lines and replies cut short neither break a round nor lose anything at a
// snapshot and a recovery.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing_support::ConsoleHost;

// Names of 1 and 500 characters with the characters that INI files give meaning to, and letters
// outside ASCII. (A sender's name ends at its first ":", as the chat window shows names.)
std::vector<std::string> OddNames() {
  std::string longName;
  while (longName.size() < 500) longName += "[x]=\u00e9";
  longName.resize(500);
  return {"A", longName, "Zo\u00eb [1]", "x=y", "]Bob["};
}

TEST(BadInput, OddNamesAHugeLineAndControlCharactersPlayARoundAndSurviveRecovery) {
  ConsoleHost console;
  for (int i = 0; i < 100; ++i) console.random.values.push_back((i % 10) / 10.0);
  const std::vector<std::string> names = OddNames();
  // Control characters that a link lets through reach the host raw only as a whole text.
  console.Run({R"(chatraw "Bob\u0007: look \u001b[2J at this\r\n")"});
  for (const std::string& name : names) console.Run({"chat ESP from " + name + ": Register me!"});
  console.Run({"chat " + std::string(1 << 20, 'w'), "chat ESP from Lee:Ann: Register me!",
               "click Get Regs"});
  std::vector<std::string> registered = names;
  registered.emplace_back("Lee");
  EXPECT_THAT(console.host.plyrlist.Items(), ::testing::UnorderedElementsAreArray(registered));

  console.Run({"click Send 1st Spins"});
  // Every reply but A's, whose is cut short before its third digit.
  for (const std::string& name : names) {
    console.Run({"chat ESP from " + name + (name == "A" ? ": I hold 1 0" : ": I hold 1 0 1")});
  }
  console.Run({"click Get Holds"});
  EXPECT_THAT(console.human.str(), HasSubstr("[room] Missing Holds: A\n"));
  console.Run({"click Fix Anchors", "click Send 2nd Spins", "click List Triples / Devils",
               "click Next Round"});
  const std::vector<std::string> roster = console.host.plyrlist.Items();
  const std::vector<std::string> scores = console.host.scorelist.Items();

  console.host.plyrlist.Clear();
  console.host.scorelist.Clear();
  console.Run({"click Attempt Recovery"});
  EXPECT_THAT(console.host.plyrlist.Items(), ElementsAreArray(roster));
  EXPECT_THAT(console.host.scorelist.Items(), ElementsAreArray(scores));
  // What the room typed reaches the operator's screen escaped.
  EXPECT_THAT(console.human.str(), ::testing::Not(HasSubstr("\x1b")));
}

// The chat link's C interface ends a text at its first NUL byte: what follows is not seen.
TEST(BadInput, ANulByteEndsTheChatTextAtTheLink) {
  ConsoleHost console;
  console.Run({R"(chatraw "ESP from Ann: Register me!\r\nESP from Bob\u0000: Register me!\r\n")",
               "click Get Regs"});
  EXPECT_THAT(console.host.plyrlist.Items(), ElementsAreArray({"Ann"}));
  EXPECT_THAT(console.host.WAList.Items(), Contains("ESP from Bob"));
}

}  // namespace
