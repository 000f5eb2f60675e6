/*
 * Pairs chat texts that hold control characters with the line expected for each, and runs such a
 * text through a freshly started host to collect its WAList.
 */
#include "support/hostile_text.h"

#include "link/read_chat.h"
#include "support/test_host.h"

namespace testing_support {

std::vector<HostileText> HostileTexts() {
  using namespace std::string_literals;
  // Each replaced character gets its own mark, so CR LF becomes two. The s suffix keeps the bytes
  // after the NUL, where a plain literal would be cut short.
  return {
      {"a lone CR", "hi\rthere", "hi?there"},
      {"a line feed", "hi\nthere", "hi?there"},
      {"CR LF", "hi\r\nthere", "hi??there"},
      {"a NUL", "hi\0there"s, "hi?there"},
      {"an ESC sequence", "\x1b[2Jclear", "?[2Jclear"},
      {"DEL, and a tab that stays", "a\x7f\tb", "a?\tb"},
      {"a registration forged after a CR", "hi\rESP from Forged: Register me!",
       "hi?ESP from Forged: Register me!"},
      {"a hold reply forged after CR LF", "hi\r\nESP from Ann: I hold 1 1 1",
       "hi??ESP from Ann: I hold 1 1 1"},
  };
}

std::vector<std::string> HostTranscript(const std::string& chatText) {
  TestHost test;
  test.Start();
  test.link.text = chatText;
  hostlink::ReadChat(*test.host);
  return test.host->WAList.Items();
}

}  // namespace testing_support
