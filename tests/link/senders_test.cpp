#include "link/senders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/link_session.h"
#include "support/test_host.h"

namespace {

using ::testing::ElementsAre;
using testing_support::LinkCall;
using testing_support::TestHost;

class Senders : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }
  // The call expected for a room line: mode "0" and an empty target, where an ESP has mode "2" and
  // a name.
  LinkCall Speech(const std::string& text) {
    return {"DapiCommunicate", {"Spinvane Hoster", "0", "", text}};
  }
  TestHost test;
  core::HostConsole& host = *test.host;
};

TEST_F(Senders, EachLineWaitsTheDelayReadAtTheMomentOfItsSend) {
  // Each slider step is worth 100 ms, so 1 and 10 give waits of 100 and 1000.
  host.SetSlider("HScroll1", 1);
  hostlink::SayToRoom(host, "one");
  host.SetSlider("HScroll1", 10);
  hostlink::SendEsp(host, "Bob Smith", "two");
  EXPECT_THAT(test.clock.Waits(), ElementsAre(100, 1000));
  EXPECT_THAT(test.link.calls,
              ElementsAre(Speech("one"), LinkCall{"DapiCommunicate",
                                                  {"Spinvane Hoster", "2", "Bob Smith", "two"}}));
}

TEST_F(Senders, AnEmptyLineIsStillSentOnceBeforeAnyStatus) {
  hostlink::SayToRoom(host, "");
  EXPECT_EQ(host.LinkStatus, "");
  EXPECT_THAT(test.link.calls, ElementsAre(Speech("")));
}

TEST_F(Senders, ABusyAnswerIsRepeatedAtOnceWithoutWaitingAgain) {
  test.link.statuses = {"6", "0"};
  hostlink::SayToRoom(host, "hi");
  EXPECT_THAT(test.link.calls, ElementsAre(Speech("hi"), Speech("hi")));
  // One wait for two calls: the delay belongs to the line, not to each attempt.
  EXPECT_THAT(test.clock.Waits(), ElementsAre(200));
  EXPECT_EQ(host.LinkStatus, "0");
  EXPECT_TRUE(test.messages.boxes.empty());
}

TEST_F(Senders, StatusesThatReadAsSixRepeatAndOthersDoNot) {
  struct Case {
    const char* status;
    std::size_t calls;
  };
  for (const Case& c : {Case{"06", 2}, Case{" 6 ", 2}, Case{"6.0", 2}, Case{"6 apples", 2},
                        Case{"60", 1}, Case{"6.5", 1}, Case{"", 1}, Case{"6 1", 1}}) {
    test.link.calls.clear();
    // The "0" ends any repeat, so two calls mean the first status read as 6. "6 1" reads as 61 and
    // is sent once.
    test.link.statuses = {c.status, "0"};
    hostlink::SayToRoom(host, "x");
    EXPECT_EQ(test.link.calls.size(), c.calls) << '"' << c.status << '"';
  }
}

TEST_F(Senders, ALinkThatStaysBusyIsGivenUpAfterTenThousandAnswers) {
  test.link.statuses = {"6"};
  // Keeps the busy status coming for each attempt; here the count of answers, not the time, ends
  // the sending.
  test.link.reportForever = true;
  hostlink::SendEsp(host, "Ann", "FIRST:010203");
  EXPECT_EQ(test.link.calls.size(), 10000u);
  EXPECT_THAT(test.messages.boxes,
              ElementsAre("The chat link stayed busy, so this line was not sent to Ann:\n"
                          "FIRST:010203"));
  // The next line is tried afresh.
  test.link.statuses = {"0"};
  test.link.calls.clear();
  hostlink::SayToRoom(host, "next");
  EXPECT_EQ(test.link.calls.size(), 1u);
}

// Every busy answer takes a second: of the host's clock, or only of real time, as under a
// virtual clock (--fast), which does not move while the link answers.
TEST_F(Senders, ALinkThatStaysBusyForTenSecondsIsGivenUpOnEitherClock) {
  for (core::VirtualClock* slow : {&test.clock, &test.realTime}) {
    test.link.calls.clear();
    test.messages.boxes.clear();
    test.link.statuses = {"6"};
    test.link.reportForever = true;
    test.link.afterCommunicate = [slow] { slow->Sleep(1000); };
    hostlink::SayToRoom(host, "stuck");
    EXPECT_EQ(test.link.calls.size(), 10u) << (slow == &test.clock ? "host's clock" : "real time");
    EXPECT_THAT(test.messages.boxes,
                ElementsAre("The chat link stayed busy, so this line was not sent:\nstuck"));
  }
}

TEST_F(Senders, RelinkClosesOpensAndTellsTheRoomAfterTheDelay) {
  hostlink::Relink(host);
  EXPECT_THAT(test.link.calls,
              ElementsAre(LinkCall{"DapiUnregister", {"Spinvane Hoster"}}, LinkCall{"KillDDE", {}},
                          LinkCall{"InitDDE", {"Spinvane Hoster"}},
                          LinkCall{"DapiRegister", {"Spinvane Hoster"}},
                          Speech("(Crash Protection) Focus Reset.")));
  // The single wait belongs to the announcement; closing and reopening the link are not delayed.
  EXPECT_THAT(test.clock.Waits(), ElementsAre(200));
}

TEST_F(Senders, TextsCrossTheLinkAsWindows1252) {
  hostlink::SendEsp(host, "Renée", "5€ ő");
  EXPECT_EQ(test.link.calls.back().args[2],
            "Ren\xe9"
            "e");
  // The euro sign becomes the single byte 0x80, while ő has no byte and becomes a question mark.
  EXPECT_EQ(test.link.calls.back().args[3], "5\x80 ?");
}

}  // namespace
