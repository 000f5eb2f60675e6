/*
 * Supplies the wording of the simulated players by picking from fixed phrase tables. Most texts
 * are one picked phrase; a hold reply is assembled from a lead, the fixed words, three separator
 * and digit pairs, and a tail. The picks draw from the caller's random source, so their number and
 * order are part of what makes a seeded run repeatable. Compile-time checks tie the ESP phrases to
 * the length limit in the header.
 */
#include "sim_room/phrases.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace simroom {
namespace {

constexpr std::array<std::string_view, 4> kRequests = {"Register me!", "Register me! please",
                                                       "hi! Register me!", "Register me!!"};

constexpr std::array<std::string_view, 3> kQuotes = {
    "how do I join? do I ESP \"Register me!\" to the host?",
    "oops, Register me! was meant to go by ESP", "Register me! too, host"};

// The host reads the characters 7, 9 and 11 places after the "I" of "I hold"; the
// separators at 6, 8 and 10 are the machine's own choice.
constexpr std::array<std::array<char, 3>, 4> kHoldSeparators = {
    {{' ', ' ', ' '}, {':', ',', ','}, {' ', ',', ','}, {'-', '-', '-'}}};
constexpr std::array<std::string_view, 4> kHoldLeads = {"", "", "ok ", "hmm... "};
constexpr std::array<std::string_view, 5> kHoldTails = {"", "", " thanks", " :)", " please"};

template <std::size_t N>
constexpr std::size_t Longest(const std::array<std::string_view, N>& phrases) {
  std::size_t longest = 0;
  for (const std::string_view phrase : phrases) longest = std::max(longest, phrase.size());
  return longest;
}
constexpr std::string_view kHoldWords = "I hold";
constexpr std::size_t kHoldMarks = std::size_t{2} * 3;  // a separator and a digit for each reel
static_assert(Longest(kRequests) <= kLongestEspText);
static_assert(Longest(kHoldLeads) + kHoldWords.size() + kHoldMarks + Longest(kHoldTails) ==
              kLongestEspText);

constexpr std::array<std::string_view, 9> kIdleChat = {"hi all",
                                                       "good luck everyone!",
                                                       "brb, coffee",
                                                       "my machine loves cherries",
                                                       "come on sevens...",
                                                       "lol",
                                                       "how many rounds tonight?",
                                                       "I hold my breath every spin",
                                                       "wb!"};

constexpr std::array<std::string_view, 3> kCheers = {"Woohoo! I won a door prize!",
                                                     "Yay, I was drawn!", "Thank you, host!!"};

}  // namespace

std::string RegistrationRequestText(SimRandom& random) {
  return std::string(random.Pick(kRequests));
}

std::string RegistrationQuoteText(SimRandom& random) { return std::string(random.Pick(kQuotes)); }

std::string HoldReplyText(const Holds& holds, SimRandom& random) {
  const std::array<char, 3>& separators = random.Pick(kHoldSeparators);
  std::string text(random.Pick(kHoldLeads));
  text += kHoldWords;
  for (std::size_t i = 0; i < holds.size(); ++i) {
    text += separators[i];
    text += holds[i] ? '1' : '0';
  }
  text += random.Pick(kHoldTails);
  return text;
}

std::string IdleChatText(SimRandom& random) { return std::string(random.Pick(kIdleChat)); }

std::string CheerText(SimRandom& random) { return std::string(random.Pick(kCheers)); }

}  // namespace simroom
