#include "linkkit/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using linkkit::FromCodePage;
using linkkit::ToCodePage;

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  const std::string utf8 = FromCodePage(bytes);
  EXPECT_EQ(ToCodePage(utf8), bytes);
  EXPECT_EQ(FromCodePage(ToCodePage(utf8)), utf8);
}

TEST(CodePage, ConvertsCharactersBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain text", "plain text"},
      {"€", "\x80"},
      {"é", "\xE9"},
      {"Zoë’s ™", "Zo\xEB\x92s \x99"},
      {"Ÿ", "\x9F"},
      {"ÿ", "\xFF"},
      {"\u00A0", "\xA0"},
      // The bytes left undefined widen to the control characters of the same value.
      {"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
  };
  for (const auto& [utf8, bytes] : cases) {
    EXPECT_EQ(ToCodePage(utf8), bytes) << utf8;
    EXPECT_EQ(FromCodePage(bytes), utf8) << utf8;
  }
}

TEST(CodePage, ReadsTheHighControlRowAsWindowsDoes) {
  const char* const characters[32] = {"€",      "\u0081", "‚", "ƒ", "„", "…",      "†", "‡",
                                      "ˆ",      "‰",      "Š", "‹", "Œ", "\u008D", "Ž", "\u008F",
                                      "\u0090", "‘",      "’", "“", "”", "•",      "–", "—",
                                      "˜",      "™",      "š", "›", "œ", "\u009D", "ž", "Ÿ"};
  for (int value = 0x80; value < 0xA0; ++value) {
    EXPECT_EQ(FromCodePage(std::string(1, static_cast<char>(value))), characters[value - 0x80])
        << value;
  }
}

TEST(CodePage, KeepsNulBytes) {
  const std::string withNul("a\0\xE9", 3);
  EXPECT_EQ(FromCodePage(withNul), std::string("a\0é", 4));
  EXPECT_EQ(ToCodePage(FromCodePage(withNul)), withNul);
}

TEST(CodePage, CharactersWithoutAByteBecomeQuestionMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"ő", "?"},
      {"日本", "??"},
      {"hi 😀!", "hi ?!"},
      // Control characters that Windows-1252 gives printable glyphs to have no byte.
      {"\u0080\u009F", "??"},
      {"\uFFFD", "?"},
  };
  for (const auto& [utf8, bytes] : cases) {
    EXPECT_EQ(ToCodePage(utf8), bytes) << utf8;
  }
}

TEST(CodePage, InvalidUtf8BecomesQuestionMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"\xFF", "?"},
      {"a\x80z", "a?z"},
      {"\xC0\xAF", "??"},            // overlong '/'
      {"\xE0\x80\xAF", "???"},       // overlong '/'
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
      {"\xF5\x80\x80\x80", "????"},
      {"\xE2\x82", "?"},                // "€" cut short at the end
      {"\xE2\x82z\xC3\xA9", "?z\xE9"},  // cut short before other text
      {"\xF0\x9F\x98", "?"},
      {"\xC3\xA9\xC3", "\xE9?"},
      {"", ""},
  };
  for (const auto& [utf8, bytes] : cases) {
    EXPECT_EQ(ToCodePage(utf8), bytes) << testing::PrintToString(std::string(utf8));
  }
}

TEST(CodePage, NetworkTextIsUtf8WhenWellFormedAndElseTheCodePage) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"caf\xc3\xa9 \xe2\x82\xac", "café €"},         // UTF-8 stays
      {"caf\xe9 \x80", "café €"},                     // Latin-1 and Windows-1252 bytes
      {"caf\xc3\xa9 and caf\xe9", "cafÃ© and café"},  // one bad byte: all of it is 8-bit
      {"", ""},
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(linkkit::Utf8OrCodePage(bytes), utf8) << bytes;
}

TEST(CodePage, ConvertsLongTextsAcrossAsciiRuns) {
  std::string utf8;
  std::string bytes;
  for (int i = 0; i < 1000; ++i) {
    utf8 += std::string(static_cast<std::size_t>(i % 19), 'x') + "é";
    bytes += std::string(static_cast<std::size_t>(i % 19), 'x') + "\xE9";
  }
  EXPECT_EQ(ToCodePage(utf8), bytes);
  EXPECT_EQ(FromCodePage(bytes), utf8);
}

}  // namespace
