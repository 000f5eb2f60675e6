/*
 * Pins down the text exchanged with the players' machines, in both directions. The builders for
 * spin and payout messages are compared with exact strings, and the parsers for ESP lines,
 * registration requests and hold replies run through tables of good and bad input. The one-pass
 * search for a requester is checked against the slower parsers on random lines.
 */
#include "link/machine_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using hostlink::ParseEspLine;
using hostlink::ParseHoldReply;
using hostlink::SpinKind;

// Reels and score are passed as text and copied as they stand, so the leading zero of "05" and the
// minus of "-100" survive.
TEST(MachineMessages, SpinMessagesCarryTheReelsAndTheScoreUnchanged) {
  EXPECT_EQ(hostlink::BuildSpinMessage(SpinKind::First, "05", "12", "00", "5000"),
            "FIRST:xxx05xxx12xxx00:xx5000x");
  EXPECT_EQ(hostlink::BuildSpinMessage(SpinKind::Final, "05", "12", "00", "5000"),
            "FINAL:xxx05xxx12xxx00:xx5000x");
  EXPECT_EQ(hostlink::BuildSpinMessage(SpinKind::Final, "15", "03", "07", "-100"),
            "FINAL:xxx15xxx03xxx07:xx-100x");
  // Written over a longer message, nothing of it is left.
  std::string message(64, '#');
  hostlink::WriteSpinMessage(message, SpinKind::First, "05", "12", "00", "5");
  EXPECT_EQ(message, "FIRST:xxx05xxx12xxx00:xx5x");
}

TEST(MachineMessages, ThePayoutLineHoldsTheFirstEighteenFields) {
  // Two fields more than the line takes: the last "5000" and " : (" must not appear in it.
  std::array<std::string, 20> fields{"50000", "20000", "10000", "9000", "8000", "7000", "6000",
                                     "5000",  "4000",  "3500",  "3000", "2500", "2000", "1500",
                                     "1000",  "1000",  "1000",  "100",  "5000", " : ("};
  const std::string line = hostlink::BuildPayoutsMessage(fields);
  EXPECT_EQ(line,
            "Payouts:50000:20000:10000:9000:8000:7000:6000:5000:4000:3500:3000:2500:2000:1500:"
            "1000:1000:1000:100");
  // The prefix "Payouts:" has 8 characters, the eighteen numbers 74 and the colons between them
  // 17, which makes 99.
  EXPECT_EQ(line.size(), 99u);
}

TEST(MachineMessages, EspLinesAreRecognisedOnlyByTheExactPrefix) {
  struct Case {
    const char* line;
    bool esp;
    const char* remainder;
    const char* sender;  // null: no sender
  };
  // Leading spaces are skipped but a tab is not. The sender is what stands before the first colon,
  // trimmed: "Ann Lee : hi: there" gives "Ann Lee". Without a colon there is no sender, while a
  // colon right at the start gives an empty one, which is not the same.
  const Case cases[] = {
      {"ESP from Ann: I hold 1 0 1", true, "Ann: I hold 1 0 1", "Ann"},
      {"   ESP from  Ann Lee : hi: there  ", true, "Ann Lee : hi: there", "Ann Lee"},
      {"esp from Ann: hi", false, "", nullptr},
      {"Bob: ESP from Ann: hi", false, "", nullptr},
      {"ESP from", false, "", nullptr},
      {"ESP from Ann says hi", true, "Ann says hi", nullptr},
      {"ESP from : hi", true, ": hi", ""},
      {"\tESP from Ann: hi", false, "", nullptr},
  };
  for (const Case& c : cases) {
    const auto esp = ParseEspLine(c.line);
    ASSERT_EQ(esp.has_value(), c.esp) << c.line;
    // A rejected line has no remainder or sender to compare.
    if (!esp) continue;
    EXPECT_EQ(esp->remainder, c.remainder) << c.line;
    EXPECT_EQ(esp->sender.has_value(), c.sender != nullptr) << c.line;
    if (c.sender != nullptr && esp->sender) {
      EXPECT_EQ(*esp->sender, c.sender) << c.line;
    }
  }
}

TEST(MachineMessages, RegistrationRequestsAreFoundAnywhereInTheLineInExactCase) {
  // The result is dereferenced unchecked, which is valid only because these lines carry the exact
  // prefix.
  EXPECT_TRUE(hostlink::IsRegistrationRequest(*ParseEspLine("ESP from Ann: Register me!")));
  EXPECT_TRUE(hostlink::IsRegistrationRequest(*ParseEspLine("ESP from Ann: so, Register me! ok")));
  EXPECT_FALSE(hostlink::IsRegistrationRequest(*ParseEspLine("ESP from Ann: register me!")));
}

// The requester found in one pass is the sender that ParseEspLine gives a registration request,
// for lines made of the pieces where the two could part: spaces around the prefix, the sender
// and its ":", a missing ":", the request anywhere or cut short, other characters.
TEST(MachineMessages, TheRegistrationRequesterIsTheSenderOfARequest) {
  // The expected answer, built from the parsers tested above. An empty sender counts as no
  // requester, so "ESP from : Register me!" gives nothing.
  const auto rule = [](std::string_view line) -> std::optional<std::string_view> {
    const auto esp = ParseEspLine(line);
    if (!esp || !esp->sender || esp->sender->empty() || !hostlink::IsRegistrationRequest(*esp)) {
      return std::nullopt;
    }
    return esp->sender;
  };
  // The last piece can put the request ahead of the colon, inside the sender itself.
  const std::array<std::string_view, 16> pieces = {" ",
                                                   "  ",
                                                   "ESP from ",
                                                   "ESP from",
                                                   "Ann",
                                                   "Ann Lee",
                                                   ":",
                                                   " : ",
                                                   "Register me!",
                                                   "Register me",
                                                   "egister me!",
                                                   "\t",
                                                   "x",
                                                   "",
                                                   "é",
                                                   "ESP from Register me!"};
  // The fixed seed yields the same lines on every run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int n = 0; n < 200'000; ++n) {
    std::string line;
    // Most lines start as a request does, so that the rest of the line is what decides.
    if (random() % 4 != 0) line = random() % 2 == 0 ? "ESP from " : " ESP from  ";
    // Draws the count once, then appends that many pieces, from none to six, so an empty line is
    // tested too.
    for (std::size_t count = random() % 7; count > 0; --count) {
      line += pieces[random() % pieces.size()];
    }
    ASSERT_EQ(hostlink::RegistrationRequester(line), rule(line)) << line;
  }
}

TEST(MachineMessages, HoldRepliesAreReadAtTheirThreePlaces) {
  struct Case {
    const char* remainder;
    const char* flags;  // null: no usable reply
  };
  const Case cases[] = {
      {"Ann: I hold 1 0 1", "101"},
      {"Ann: I hold:1,0,1", "101"},
      {"Ann: please I hold 0 0 1 now", "001"},
      {"Ann: I hold 9 9 9 and 1 1 1", "999"},
      {"Ann: I hold 1 0", nullptr},
      {"Ann: I hold 1 0 x", nullptr},
      {"Ann: I hold 1 a 1", nullptr},
      {"Ann: i hold 1 0 1", nullptr},
      {"Ann: nothing", nullptr},
      {"Ann: I holdé1é0é1", "101"},
      {"Ann: I hold é 0 1", nullptr},
  };
  for (const Case& c : cases) {
    const auto flags = ParseHoldReply(c.remainder);
    ASSERT_EQ(flags.has_value(), c.flags != nullptr) << c.remainder;
    if (flags) {
      // The flags are joined into one string, so a single comparison checks both their values and
      // their order.
      EXPECT_EQ(std::string(flags->begin(), flags->end()), c.flags) << c.remainder;
    }
  }
}

}  // namespace
