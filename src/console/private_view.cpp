#include "console/private_view.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/control_names.h"
#include "core/first_spins.h"
#include "core/payout_table.h"

namespace console {
namespace {

namespace ctl = core::ctl;

// The whole view fits a screen of this many rows, the prompt's included, and of 80 columns.
constexpr std::ptrdiff_t kScreenRows = 30;
constexpr std::size_t kScreenColumns = 80;
// The payout fields but the devil row's, in columns.
constexpr std::ptrdiff_t kPayoutColumns = 3;
constexpr std::size_t kPayoutColumnWidth = 22;
constexpr std::ptrdiff_t kPayoutRows =
    (static_cast<std::ptrdiff_t>(core::kPayoutFieldCount) - 1 + kPayoutColumns - 1) /
    kPayoutColumns;
// The roster's rows on a screen: besides them come the two rows of settings, the roster's two
// heading rows and the row that counts the rest, the blocked and the winners, the payouts'
// heading and rows, and the prompt.
constexpr std::ptrdiff_t kRosterRowsOnAScreen = kScreenRows - 9 - kPayoutRows;
// The widest name column: on the screen of the whole view, and in the roster alone.
constexpr std::size_t kNameColumnOnAScreen = 16;
constexpr std::size_t kNameColumn = 32;

std::size_t Columns(std::string_view text) {
  // UTF-8 continuation bytes take no column.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The text cut to at most width columns, its end marked "..." where it was cut.
std::string Fitted(std::string_view text, std::size_t width) {
  if (Columns(text) <= width) return std::string(text);
  std::string fitted;
  std::size_t columns = 0;
  for (const char c : text) {
    const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts && ++columns > width - 3) break;
    fitted += c;
  }
  return fitted + "...";
}

std::string Padded(std::string text, std::size_t width) {
  const std::size_t columns = Columns(text);
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

// "Blocked: Ann, Bob and 12 more": as many names as fit the line, the rest counted.
std::string Named(std::string_view heading, const std::vector<std::string>& items,
                  std::string_view none) {
  std::string text(heading);
  if (items.empty()) return text.append(none);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string name = Fitted(items[i], kNameColumnOnAScreen);
    const std::string rest = " and " + std::to_string(items.size() - i) + " more";
    const bool last = i + 1 == items.size();
    const std::size_t after = Columns(text) + (i > 0 ? 2 : 0) + Columns(name);
    if (i > 0 && after + (last ? 0 : rest.size()) > kScreenColumns) return text + rest;
    if (i > 0) text += ", ";
    text += name;
  }
  return text;
}

// A reel as its code and the symbol it names: "05 Gold Bar"; "--" for none yet.
std::string Reel(const std::string& code) {
  if (code.empty()) return "--";
  const auto symbol = core::SymbolName(code);
  return symbol ? code + " " + std::string(*symbol) : Fitted(code, 11);
}

// From the first spins to the next round (the resend buttons enabled), who sits it out so far.
bool SaysWhoHasNoFirstSpin(const core::HostConsole& host) {
  return host.controls[ctl::kResendAll].enabled &&
         core::FirstSpinsSent(host) < host.plyrlist.Count();
}

// The roster, the first `rows` players and a count of the rest, names cut to nameColumn.
std::string Players(const core::HostConsole& host, std::ptrdiff_t rows, std::size_t nameColumn) {
  const std::ptrdiff_t count = host.plyrlist.Count();
  std::string view = "Players (" + std::to_string(count) + "):";
  if (count == 0) view += " none registered";
  const std::ptrdiff_t shown = std::min(count, rows);
  // The rows shown size the columns of names and scores.
  std::size_t nameWidth = 4;
  std::size_t scoreWidth = 5;
  for (std::ptrdiff_t i = 0; i < shown; ++i) {
    nameWidth = std::max(nameWidth, Columns(host.plyrlist.Item(i)));
    scoreWidth = std::max(scoreWidth, Columns(host.scorelist.Item(i)));
  }
  nameWidth = std::min(nameWidth, nameColumn);
  scoreWidth = std::min<std::size_t>(scoreWidth, 20);
  constexpr std::size_t kReelWidth = 11;  // "05 Gold Bar"
  if (count > 0) {
    view += "\n   #  " + Padded("name", nameWidth) + "  " + Padded("score", scoreWidth) + "  " +
            Padded("reel 1", kReelWidth) + " " + Padded("reel 2", kReelWidth) + " " +
            Padded("reel 3", kReelWidth) + "  holds";
  }
  for (std::ptrdiff_t i = 0; i < shown; ++i) {
    const auto hold = [&](const core::StateList& list) {
      return list.Item(i).empty() ? std::string("--") : Fitted(list.Item(i), 2);
    };
    std::string row = std::to_string(i);
    row.insert(0, row.size() < 4 ? 4 - row.size() : 0, ' ');
    row += (host.plyrlist.Selected() == i ? " *" : "  ") +
           Padded(Fitted(host.plyrlist.Item(i), nameWidth), nameWidth) + "  " +
           Padded(Fitted(host.scorelist.Item(i), scoreWidth), scoreWidth) + "  " +
           Padded(Reel(host.Reel1L.Item(i)), kReelWidth) + " " +
           Padded(Reel(host.Reel2L.Item(i)), kReelWidth) + " " +
           Padded(Reel(host.Reel3L.Item(i)), kReelWidth) + "  " + hold(host.Hold1List) + " " +
           hold(host.Hold2List) + " " + hold(host.Hold3List);
    view += "\n" + row;
  }
  if (shown < count) {
    view +=
        "\n   ... and " + std::to_string(count - shown) + " more: \"show players\" lists them all";
  }
  if (SaysWhoHasNoFirstSpin(host)) {
    view += "\n" + Named("No first spin this round: ", core::NamesWithoutFirstSpin(host), "");
  }
  view += "\n" + Named("Blocked: ", host.dellist.Items(), "nobody");
  view += "\n" + Named("Door-prize winners: ", host.winnerlist.Items(), "nobody yet");
  return view;
}

// Each payout field by its label.
std::vector<std::pair<std::string, std::string>> PayoutEntries(const core::HostConsole& host) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t field = 0; field < core::kPayoutFieldCount; ++field) {
    if (field == core::kDevilRowField) continue;
    const core::ControlName label = field == core::kStartPointField
                                        ? ctl::kStartPointLabel
                                        : ctl::kPayLbl[core::PayoutLabelOf(field)];
    entries.emplace_back(host.controls[label].caption, host.PayAmmt[field]);
  }
  return entries;
}

// The payout fields, one a line, each as it stands.
std::string Payouts(const core::HostConsole& host) {
  std::string view = "Payouts:";
  for (const auto& [label, value] : PayoutEntries(host)) {
    view += "\n  " + Padded(label, 12) + value;
  }
  return view;
}

// The payout fields in columns that run down, then across; a value too long for its column is
// cut ("show payouts" shows it whole).
std::string PayoutColumns(const core::HostConsole& host) {
  std::vector<std::string> entries;
  for (const auto& [label, value] : PayoutEntries(host)) {
    entries.push_back(Padded(label, 12) + Fitted(value, kPayoutColumnWidth - 13));
  }
  std::string view = "Payouts:";
  const auto rows = static_cast<std::size_t>(kPayoutRows);
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line = " ";
    for (std::size_t entry = row; entry < entries.size(); entry += rows) {
      line += " " + Padded(entries[entry], kPayoutColumnWidth);
    }
    view += "\n" + line.substr(0, line.find_last_not_of(' ') + 1);
  }
  return view;
}

// Two lines: where the round stands and who hosts, then how the machines are set.
std::string Settings(const core::HostConsole& host, const Glyphs& glyphs) {
  const std::string dot = " " + std::string(glyphs.dot) + " ";
  const std::string phase = host.firstspin    ? "first spin"
                            : host.secondspin ? "second spin"
                                              : "between rounds";
  return "Round " + Fitted(host.RoundBox[0], 10) + " of " + Fitted(host.RoundBox[1], 10) + dot +
         phase + dot + "host " + Fitted(host.hostieName, kNameColumn) +
         (host.LinkStatus.empty() ? std::string()
                                  : dot + "link status " + Fitted(host.LinkStatus, 8)) +
         "\nMode " + host.controls[ctl::kMode[static_cast<std::size_t>(host.mode)]].caption + dot +
         "wild x" + host.WildLbl() + dot + "devil x" + host.DevilLbl() + dot + "delay " +
         host.Label6() + " s";
}

}  // namespace

std::optional<std::string> PrivateView(const core::HostConsole& host, std::string_view part,
                                       const Glyphs& glyphs) {
  if (part == "players") return Players(host, host.plyrlist.Count(), kNameColumn);
  if (part == "payouts") return Payouts(host);
  if (part == "settings") return Settings(host, glyphs);
  if (part.empty()) {
    // A roster one row too long for the screen leaves room for the row that counts the rest.
    // The line of who has no first spin takes a roster row.
    const std::ptrdiff_t rosterRows = kRosterRowsOnAScreen - (SaysWhoHasNoFirstSpin(host) ? 1 : 0);
    const std::ptrdiff_t rows =
        host.plyrlist.Count() <= rosterRows + 1 ? rosterRows + 1 : rosterRows;
    return Settings(host, glyphs) + "\n" + Players(host, rows, kNameColumnOnAScreen) + "\n" +
           PayoutColumns(host);
  }
  return std::nullopt;
}

}  // namespace console
