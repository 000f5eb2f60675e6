#include "console/private_view.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "core/first_spins.h"
#include "core/payout_table.h"

namespace console {
namespace {

namespace ctl = core::ctl;

std::string Padded(std::string text, std::size_t width) {
  // Width in characters: UTF-8 continuation bytes take no column.
  const auto columns = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
  if (columns < width) text.append(width - columns, ' ');
  return text;
}

std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += separator;
    text += item;
  }
  return text;
}

std::string Players(const core::HostConsole& host) {
  std::string view = "Players (" + std::to_string(host.plyrlist.Count()) + "):";
  if (host.plyrlist.Count() == 0) view += " none registered";
  std::size_t width = 4;
  for (const std::string& name : host.plyrlist.Items()) width = std::max(width, name.size());
  width = std::min<std::size_t>(width, 32);
  if (host.plyrlist.Count() > 0) {
    view += "\n   #  " + Padded("name", width) + "  score       reels     holds";
  }
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    const auto item = [&](const core::StateList& list) {
      return list.Item(i).empty() ? std::string("--") : list.Item(i);
    };
    std::string row = std::to_string(i);
    row.insert(0, row.size() < 4 ? 4 - row.size() : 0, ' ');
    row += (host.plyrlist.Selected() == i ? " *" : "  ") + Padded(host.plyrlist.Item(i), width) +
           "  " + Padded(host.scorelist.Item(i), 10) + "  " + item(host.Reel1L) + " " +
           item(host.Reel2L) + " " + item(host.Reel3L) + "  " + item(host.Hold1List) + " " +
           item(host.Hold2List) + " " + item(host.Hold3List);
    view += "\n" + row;
  }
  // From the first spins to the next round (the resend buttons enabled), who sits it out so far.
  if (host.controls[ctl::kResendAll].enabled) {
    if (const std::string names = core::NamesWithoutFirstSpin(host); !names.empty()) {
      view += "\nNo first spin this round: " + names;
    }
  }
  view += "\nBlocked: " +
          (host.dellist.Count() == 0 ? std::string("nobody") : Joined(host.dellist.Items(), ", "));
  view += "\nDoor-prize winners: " + (host.winnerlist.Count() == 0
                                          ? std::string("nobody yet")
                                          : Joined(host.winnerlist.Items(), ", "));
  return view;
}

std::string Payouts(const core::HostConsole& host) {
  std::string view = "Payouts:";
  for (std::size_t field = 0; field < core::kPayoutFieldCount; ++field) {
    if (field == core::kDevilRowField) continue;
    const core::ControlName label = field == core::kStartPointField
                                        ? ctl::kStartPointLabel
                                        : ctl::kPayLbl[core::PayoutLabelOf(field)];
    view += "\n  " + Padded(host.controls[label].caption, 12) + host.PayAmmt[field];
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
  if (part == "players") return Players(host);
  if (part == "payouts") return Payouts(host);
  if (part == "settings") return Settings(host, glyphs);
  if (part.empty()) return Settings(host, glyphs) + "\n" + Players(host) + "\n" + Payouts(host);
  return std::nullopt;
}

}  // namespace console
