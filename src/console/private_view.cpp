#include "console/private_view.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "core/payout_table.h"

namespace console {
namespace {

namespace ctl = core::ctl;

// The whole view fits a screen of this many rows, the prompt's included.
constexpr std::ptrdiff_t kScreenRows = 30;
// The payout fields but the devil row's, in columns.
constexpr std::ptrdiff_t kPayoutColumns = 3;
constexpr std::ptrdiff_t kPayoutRows =
    (static_cast<std::ptrdiff_t>(core::kPayoutFieldCount) - 1 + kPayoutColumns - 1) /
    kPayoutColumns;
// The roster's rows on a screen: besides them come the settings, the roster's two heading rows and
// the row that counts the rest, the blocked and the winners, the payouts' heading and rows, and
// the prompt.
constexpr std::ptrdiff_t kRosterRowsOnAScreen = kScreenRows - 8 - kPayoutRows;
// Names of the blocked and the winners shown on their line before the rest are counted.
constexpr std::size_t kNamesOnALine = 8;

std::size_t Columns(const std::string& text) {
  // UTF-8 continuation bytes take no column.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string Padded(std::string text, std::size_t width) {
  const std::size_t columns = Columns(text);
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

// "Ann, Bob and 12 more": the first names of a list, the rest counted.
std::string Named(const std::vector<std::string>& items, std::string_view none) {
  if (items.empty()) return std::string(none);
  std::string text;
  const std::size_t shown = std::min(items.size(), kNamesOnALine);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += ", ";
    text += items[i];
  }
  if (shown < items.size()) text += " and " + std::to_string(items.size() - shown) + " more";
  return text;
}

// A reel as its code and the symbol it names: "05 Gold Bar"; "--" for none yet.
std::string Reel(const std::string& code) {
  if (code.empty()) return "--";
  const auto symbol = core::SymbolName(code);
  return symbol ? code + " " + std::string(*symbol) : code;
}

// The roster, all of it or the first `rows` players and a count of the rest.
std::string Players(const core::HostConsole& host, std::ptrdiff_t rows) {
  const std::ptrdiff_t count = host.plyrlist.Count();
  std::string view = "Players (" + std::to_string(count) + "):";
  if (count == 0) view += " none registered";
  // A screenful at a time is enough to size the name column.
  const std::ptrdiff_t shown = std::min(count, rows);
  std::size_t width = 4;
  for (std::ptrdiff_t i = 0; i < shown; ++i)
    width = std::max(width, Columns(host.plyrlist.Item(i)));
  width = std::min<std::size_t>(width, 32);
  constexpr std::size_t kReelWidth = 11;  // "05 Gold Bar"
  if (count > 0) {
    view += "\n   #  " + Padded("name", width) + "  " + Padded("score", 10) + "  " +
            Padded("reel 1", kReelWidth) + " " + Padded("reel 2", kReelWidth) + " " +
            Padded("reel 3", kReelWidth) + "  holds";
  }
  for (std::ptrdiff_t i = 0; i < shown; ++i) {
    const auto hold = [&](const core::StateList& list) {
      return list.Item(i).empty() ? std::string("--") : list.Item(i);
    };
    std::string row = std::to_string(i);
    row.insert(0, row.size() < 4 ? 4 - row.size() : 0, ' ');
    row += (host.plyrlist.Selected() == i ? " *" : "  ") + Padded(host.plyrlist.Item(i), width) +
           "  " + Padded(host.scorelist.Item(i), 10) + "  " +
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
  view += "\nBlocked: " + Named(host.dellist.Items(), "nobody");
  view += "\nDoor-prize winners: " + Named(host.winnerlist.Items(), "nobody yet");
  return view;
}

// The payout fields by their labels, in columns that run down, then across.
std::string Payouts(const core::HostConsole& host) {
  std::vector<std::string> entries;
  for (std::size_t field = 0; field < core::kPayoutFieldCount; ++field) {
    if (field == core::kDevilRowField) continue;
    const core::ControlName label = field == core::kStartPointField
                                        ? ctl::kStartPointLabel
                                        : ctl::kPayLbl[core::PayoutLabelOf(field)];
    entries.push_back(Padded(host.controls[label].caption, 12) + host.PayAmmt[field]);
  }
  std::string view = "Payouts:";
  const auto rows = static_cast<std::size_t>(kPayoutRows);
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line = " ";
    for (std::size_t entry = row; entry < entries.size(); entry += rows) {
      line += " " + Padded(entries[entry], 22);
    }
    view += "\n" + line.substr(0, line.find_last_not_of(' ') + 1);
  }
  return view;
}

std::string Settings(const core::HostConsole& host, const Glyphs& glyphs) {
  const std::string dot = " " + std::string(glyphs.dot) + " ";
  const std::string phase = host.firstspin    ? "first spin"
                            : host.secondspin ? "second spin"
                                              : "between rounds";
  return "Round " + host.RoundBox[0] + " of " + host.RoundBox[1] + dot + phase + dot + "mode " +
         host.controls[ctl::kMode[static_cast<std::size_t>(host.mode)]].caption + dot + "wild x" +
         host.WildLbl() + dot + "devil x" + host.DevilLbl() + dot + "delay " + host.Label6() +
         " s" + dot + "host " + host.hostieName +
         (host.LinkStatus.empty() ? std::string() : dot + "link status " + host.LinkStatus);
}

}  // namespace

std::optional<std::string> PrivateView(const core::HostConsole& host, std::string_view part,
                                       const Glyphs& glyphs) {
  if (part == "players") return Players(host, host.plyrlist.Count());
  if (part == "payouts") return Payouts(host);
  if (part == "settings") return Settings(host, glyphs);
  if (part.empty()) {
    // A roster one row too long for the screen leaves room for the row that counts the rest.
    const std::ptrdiff_t rows = host.plyrlist.Count() <= kRosterRowsOnAScreen + 1
                                    ? kRosterRowsOnAScreen + 1
                                    : kRosterRowsOnAScreen;
    return Settings(host, glyphs) + "\n" + Players(host, rows) + "\n" + Payouts(host);
  }
  return std::nullopt;
}

}  // namespace console
