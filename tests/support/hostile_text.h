// What a player's chat client may let through, for the tests of every link: each link must show
// it on one line of the chat window, its control characters as "?", as the host reads it.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct HostileText {
  const char* what;
  std::string typed;  // ASCII: the same bytes in UTF-8 and in Windows-1252
  std::string shown;  // what the chat window must show of it
};
std::vector<HostileText> HostileTexts();

// The transcript the host reads from a link's chat text: WAList after ReadChat, with the text
// handed over through the link's C interface (which ends it at a NUL).
std::vector<std::string> HostTranscript(const std::string& chatText);

}  // namespace testing_support
