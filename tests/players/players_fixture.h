// A started host on fakes, with the chat it sent read back as plain lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_host.h"

namespace players_testing {

inline void Fill(core::StateList& list, std::vector<std::string> items) {
  list.Clear();
  list.AppendAll(std::move(items));
}

class PlayersTest : public ::testing::Test {
 protected:
  void SetUp() override { test.Start(); }

  // Every line sent so far, in order.
  [[nodiscard]] std::vector<std::string> Chat() const {
    return testing_support::SentLines(test.link.calls);
  }

  testing_support::TestHost test;
  core::HostConsole& host = *test.host;
};

}  // namespace players_testing
