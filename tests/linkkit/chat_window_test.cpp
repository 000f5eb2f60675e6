#include "linkkit/chat_window.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <random>
#include <string>

namespace {

// Lines short and long, some longer than the room in which the window keeps its lines, under
// scrollbacks that keep a few or all: the window hands over what a list of the newest lines
// gives, and numbers them as it should.
TEST(ChatWindow, HandsOverTheNewestLinesWhateverTheirLength) {
  std::mt19937 random(4);
  for (const std::size_t scrollback : {1U, 3U, 40U, 1000U}) {
    linkkit::ChatWindow window(scrollback);
    std::deque<std::string> shown;
    for (std::uint64_t added = 0; added < 300; ++added) {
      const std::size_t length = random() % 30 == 0 ? random() % (3 << 19) : random() % 90;
      const std::string line(length, static_cast<char>('a' + added % 26));
      ASSERT_EQ(window.Append(line), added);
      shown.push_back(line);
      if (shown.size() > scrollback) shown.pop_front();
      ASSERT_EQ(window.LineCount(), shown.size());
      ASSERT_EQ(window.OldestShown(), added + 1 - shown.size());
      if (added % 20 == 0 || added == 299) {
        std::string text;
        for (const std::string& kept : shown) text += kept + "\r\n";
        ASSERT_EQ(window.View(), text) << scrollback << " " << added;
        ASSERT_EQ(window.View().data()[text.size()], '\0');
      }
    }
  }
}

}  // namespace
