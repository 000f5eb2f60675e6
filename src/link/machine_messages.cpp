/*
 * Joins spin and payout texts from strings the caller has already formatted, and picks senders and
 * hold flags out of received lines. What the ESP readers return are views into the caller's line,
 * so that line must outlive them. ParseHoldReply copies its flags out and has no such tie.
 */
#include "link/machine_messages.h"

#include "core/payout_table.h"
#include "core/text.h"

namespace hostlink {
namespace {

// The byte length of the UTF-8 character that starts with lead.
std::size_t CharacterLength(unsigned char lead) {
  // Tested from the highest lead down, so 0xE2 gives 3. A stray continuation byte such as 0x80
  // counts as 1, which keeps a walk moving forward.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string BuildSpinMessage(SpinKind kind, std::string_view reel1, std::string_view reel2,
                             std::string_view reel3, std::string_view score) {
  std::string message;
  WriteSpinMessage(message, kind, reel1, reel2, reel3, score);
  return message;
}

void WriteSpinMessage(std::string& message, SpinKind kind, std::string_view reel1,
                      std::string_view reel2, std::string_view reel3, std::string_view score) {
  // This overwrites message before the reels and score are read, so none of them may point into
  // it. Reels 1, 2, 3 and score 40 give "FIRST:xxx1xxx2xxx3:xx40x".
  message = kind == SpinKind::First ? "FIRST:xxx" : "FINAL:xxx";
  message += reel1;
  message += "xxx";
  message += reel2;
  message += "xxx";
  message += reel3;
  message += ":xx";
  message += score;
  message += 'x';
}

std::string BuildPayoutsMessage(const std::array<std::string, core::kPayoutFieldCount>& payAmmt) {
  std::string line = "Payouts:";
  for (std::size_t i = 0; i < core::kSpokenPayoutCount; ++i) {
    // An empty field still gets its colon, so later fields keep their places.
    if (i > 0) line += ':';
    line += payAmmt[i];
  }
  return line;
}

std::optional<EspLine> ParseEspLine(std::string_view line) {
  const std::string_view trimmed = core::TrimSpaces(line);
  if (!trimmed.starts_with(kEspFromPrefix)) return std::nullopt;
  EspLine esp{trimmed, core::TrimSpaces(trimmed.substr(kEspFromPrefix.size())), std::nullopt};
  // A leading colon gives an empty sender, not a missing one; RegistrationRequester returns
  // nothing for both.
  if (const auto colon = esp.remainder.find(':'); colon != std::string_view::npos) {
    esp.sender = core::TrimSpaces(esp.remainder.substr(0, colon));
  }
  return esp;
}

std::optional<std::string_view> RegistrationRequester(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  std::size_t end = line.size();
  while (end > first && line[end - 1] == ' ') --end;
  const std::string_view trimmed = line.substr(first, end - first);
  if (!trimmed.starts_with(kEspFromPrefix)) return std::nullopt;
  if (!trimmed.ends_with(kRegistrationRequest) &&
      trimmed.find(kRegistrationRequest) == std::string_view::npos) {
    return std::nullopt;
  }
  std::size_t from = kEspFromPrefix.size();
  while (from < trimmed.size() && trimmed[from] == ' ') ++from;
  // In "ESP from Ann : Register me!" the colon at 13 steps back to 12, leaving "Ann" from 9.
  std::size_t colon = trimmed.find(':', from);
  if (colon == std::string_view::npos) return std::nullopt;
  while (colon > from && trimmed[colon - 1] == ' ') --colon;
  if (colon == from) return std::nullopt;
  return trimmed.substr(from, colon - from);
}

std::optional<std::array<char, 3>> ParseHoldReply(std::string_view remainder) {
  const auto key = remainder.find(kHoldReplyKey);
  if (key == std::string_view::npos) return std::nullopt;
  // Walk characters, not bytes, from the "I": the flags stand 7, 9 and 11 characters on.
  std::array<char, 3> flags{};
  std::size_t at = key;
  for (int offset = 0, flag = 0; flag < 3; ++offset) {
    if (at >= remainder.size()) return std::nullopt;
    if (offset == 7 + 2 * flag) {
      const char c = remainder[at];
      if (c < '0' || c > '9') return std::nullopt;
      flags[static_cast<std::size_t>(flag++)] = c;
    }
    // A cut-off last character can carry at past the end, which the size check catches next round.
    at += CharacterLength(static_cast<unsigned char>(remainder[at]));
  }
  return flags;
}

}  // namespace hostlink
