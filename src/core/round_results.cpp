#include "core/round_results.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace core {
namespace {

// A result is kept as text, as every round list keeps its entries: a letter for the win, the
// payout row of a triple, a blank and the change ("T5 500", "D -125").
constexpr std::array<char, 5> kWinLetters{'D', 'T', 'O', 'S', 'L'};  // in the order of Win

std::optional<Win> WinOfLetter(char letter) {
  for (std::size_t i = 0; i < kWinLetters.size(); ++i) {
    if (kWinLetters[i] == letter) return static_cast<Win>(i);
  }
  return std::nullopt;
}

template <typename Number>
std::optional<Number> WholeAt(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<RoundResult> ResultOf(const HostConsole& host, std::ptrdiff_t player) {
  return ResultOfEntry(host.roundResults.View(player));
}

std::optional<RoundResult> ResultOfEntry(std::string_view entry) {
  const std::size_t blank = entry.find(' ');
  if (entry.empty() || blank == std::string_view::npos) return std::nullopt;
  const auto win = WinOfLetter(entry.front());
  const auto change = WholeAt<std::int64_t>(entry.substr(blank + 1));
  if (!win || !change) return std::nullopt;
  int row = -1;
  if (*win == Win::Triple) {
    const auto stored = WholeAt<int>(entry.substr(1, blank - 1));
    if (!stored) return std::nullopt;
    row = *stored;
  }
  return RoundResult{{*win, row}, *change};
}

void RecordResult(HostConsole& host, std::ptrdiff_t player, RoundResult result) {
  std::string entry(1, kWinLetters[static_cast<std::size_t>(result.outcome.win)]);
  if (result.outcome.win == Win::Triple) entry += std::to_string(result.outcome.tripleRow);
  entry += ' ';
  entry += std::to_string(result.change);
  // Players before this one whom scoring passed over keep an empty entry.
  while (host.roundResults.Count() < player) host.roundResults.Append("");
  host.roundResults.Set(player, std::move(entry));
}

}  // namespace core
