/*
 * Drives a ScriptLink through the calls a host makes and checks what comes back through the C
 * callbacks. InitDDE takes plain functions, which have no object to write to, so they record into
 * two vectors at namespace scope; the fixture empties both before it opens the link. A send may
 * report a queued status, and DapiGetAllText passes the whole window text to RecordText.
 */
#include "script_link/script_link.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hostile_text.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the script link reports through the C callbacks.
std::vector<std::string> statuses;
std::vector<std::string> texts;

void RecordStatus(const char* status) { statuses.emplace_back(status); }
void IgnoreEvent(const char* /*a*/, int32_t /*value*/, const char* /*b*/) {}
void RecordText(const char* text) { texts.emplace_back(text); }

class ScriptLinkTest : public ::testing::Test {
 protected:
  ScriptLinkTest() {
    statuses.clear();
    texts.clear();
    link.InitDDE("Host", RecordStatus, IgnoreEvent, RecordText);
  }

  // The link calls RecordText before DapiGetAllText returns, so the newest recorded text is the
  // answer; with nothing recorded yet it is an empty string.
  std::string AllText() {
    link.DapiGetAllText("Host");
    return texts.empty() ? std::string() : texts.back();
  }

  scriptlink::ScriptLink link{"Spin\xe9"};
};

TEST_F(ScriptLinkTest, SpeechAppearsAfterTheAvatarAndPrivateMessagesDoNot) {
  link.DapiCommunicate("Host", wadapi::kSpeak, "", "hello");
  link.DapiCommunicate("Host", wadapi::kEsp, "Alice", "psst");
  link.DapiCommunicate("Host", wadapi::kSpeak, "", "bye");
  EXPECT_EQ(AllText(), "Spin\xe9: hello\r\nSpin\xe9: bye\r\n");
  EXPECT_EQ(link.Text(), AllText());
}

// Statuses leave the queue oldest first, one per send, and an ESP takes one just as speech does.
TEST_F(ScriptLinkTest, EachCallReportsTheNextQueuedStatusBeforeReturning) {
  link.QueueStatus("6");
  link.QueueStatus("0");

  link.DapiCommunicate("Host", wadapi::kSpeak, "", "one");
  EXPECT_THAT(statuses, ElementsAre("6"));
  link.DapiCommunicate("Host", wadapi::kEsp, "Alice", "two");
  EXPECT_THAT(statuses, ElementsAre("6", "0"));
  link.DapiCommunicate("Host", wadapi::kSpeak, "", "three");
  EXPECT_THAT(statuses, ElementsAre("6", "0")) << "an empty queue reports nothing";
}

TEST_F(ScriptLinkTest, ScriptLinesAndWholeTextShapeTheWindow) {
  link.AppendLine("Alice: hi");
  EXPECT_EQ(AllText(), "Alice: hi\r\n");

  // Replaces the window's text, so Alice's line is gone. This text brings its own line break,
  // while AppendLine adds one.
  link.SetText("Bob: new\r\n");
  link.AppendLine("Carol: too");
  EXPECT_EQ(AllText(), "Bob: new\r\nCarol: too\r\n");
}

// A line added as the console's chat adds it stays one line; the whole text set as chatraw sets
// it is taken byte for byte, for rehearsing exact transcripts.
TEST_F(ScriptLinkTest, AnAddedLineStaysOneLineAndOnlyAWholeTextIsTakenRaw) {
  for (const testing_support::HostileText& hostile : testing_support::HostileTexts()) {
    link.SetText("");
    link.AppendLine("Bob: " + hostile.typed);
    link.AppendLine("Ann: after");
    EXPECT_THAT(testing_support::HostTranscript(AllText()),
                ElementsAre("Bob: " + hostile.shown, "Ann: after"))
        << hostile.what;
  }
  // The lone \r survives in a whole text, so the host's reading of it gives two lines.
  link.SetText("Bob: hi\rESP from Forged: Register me!\r\n");
  EXPECT_THAT(testing_support::HostTranscript(AllText()),
              ElementsAre("Bob: hi", "ESP from Forged: Register me!"));
}

TEST_F(ScriptLinkTest, KillDDEStopsTheCallbacks) {
  // This status stays unreported even though a send follows the closing.
  link.QueueStatus("0");
  link.KillDDE();
  EXPECT_FALSE(link.IsOpen());
  link.DapiCommunicate("Host", wadapi::kSpeak, "", "hello");
  link.DapiGetAllText("Host");
  EXPECT_THAT(statuses, IsEmpty());
  EXPECT_THAT(texts, IsEmpty());
}

TEST_F(ScriptLinkTest, RegistrationFollowsRegisterAndUnregister) {
  // InitDDE in the fixture opens the link but does not register it.
  EXPECT_TRUE(link.IsOpen());
  EXPECT_FALSE(link.IsRegistered());
  link.DapiRegister("Host");
  EXPECT_TRUE(link.IsRegistered());
  link.DapiUnregister("Host");
  EXPECT_FALSE(link.IsRegistered());
}

}  // namespace
