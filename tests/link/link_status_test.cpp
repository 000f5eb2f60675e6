/*
 * Checks what the host keeps from the link library's callbacks: the status number, a notice and
 * the chat text. A fake library fires them during a call or outside one, and the host's fields are
 * then compared.
 */
#include <gtest/gtest.h>

#include "link/link_calls.h"
#include "support/test_host.h"

namespace {

using testing_support::TestHost;

TEST(LinkStatus, StoresThePlainDecimalTextOfTheNumberRead) {
  TestHost test;
  test.Start();
  // Spaces do not end the number but letters do: "6 1" is stored as "61", "6 apples" as "6". Text
  // without a number gives "0".
  const std::pair<const char*, const char*> cases[] = {
      {"6", "6"},   {"06", "6"},    {" 6 ", "6"}, {"6.0", "6"},  {"6 apples", "6"}, {"6 1", "61"},
      {"60", "60"}, {"6.5", "6.5"}, {"", "0"},    {"busy", "0"}, {"\t6\n", "6"},    {"-0", "0"},
  };
  for (const auto& [status, stored] : cases) {
    test.link.statuses = {status};
    hostlink::CallDapiCommunicate(*test.host, 0, "", "x");
    EXPECT_EQ(test.host->LinkStatus, stored) << '"' << status << '"';
  }
}

TEST(LinkStatus, KeepsItsValueAcrossSendsWithoutAReport) {
  TestHost test;
  test.Start();
  test.link.statuses = {"6 1"};
  hostlink::CallDapiCommunicate(*test.host, 0, "", "x");
  hostlink::CallDapiCommunicate(*test.host, 0, "", "y");
  EXPECT_EQ(test.host->LinkStatus, "61");
}

TEST(LinkCallbacks, OutsideALibraryCallTheyReachNoHostAndTheEventCallbackDoesNothing) {
  TestHost test;
  test.Start();
  // No library call is running here, so the status stays empty and the chat field keeps its
  // initial "Text1".
  test.link.onStatus("6");
  test.link.onText("late text");
  test.link.onEvent("a", 1, "b");
  EXPECT_EQ(test.host->LinkStatus, "");
  EXPECT_EQ(test.host->worldsawaytext.Text(), "Text1");
}

TEST(LinkCallbacks, ANoticeDuringACallIsWidenedAndKeptAndOtherEventsAreIgnored) {
  TestHost test;
  test.Start();
  // The hook runs within the call, while the callbacks still reach the host.
  test.link.afterCommunicate = [&] {
    test.link.onEvent("notice", 0,
                      "kicked by Ren\xe9"
                      "e");
    test.link.onEvent("something else", 3, "ignored");
  };
  hostlink::CallDapiCommunicate(*test.host, 0, "", "x");
  EXPECT_EQ(test.host->linkNotice, "kicked by Renée");
}

TEST(LinkCallbacks, ChatTextIsWidenedAndReplacesTheStoredText) {
  TestHost test;
  test.Start();
  // The literal is split because a hex escape takes every hex digit after it, and the "e" would
  // become part of it.
  test.link.text =
      "Ren\xe9"
      "e: \x80 5";
  hostlink::CallDapiGetAllText(*test.host);
  EXPECT_EQ(test.host->worldsawaytext.Text(), "Renée: € 5");
}

}  // namespace
