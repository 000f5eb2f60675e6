/*
 * Keeps a mark for each served player at the player's roster index, and counts or lists players by
 * walking the roster against those marks.
 */
#include "core/first_spins.h"

namespace core {
namespace {

constexpr const char* kSent = "1";

}  // namespace

bool HasFirstSpin(const HostConsole& host, std::ptrdiff_t player) {
  return host.firstSpinSent.View(player) == kSent;
}

// With one mark kept and player 3 served, two empty marks are added first, so that index 3 still
// means player 3.
void MarkFirstSpinSent(HostConsole& host, std::ptrdiff_t player) {
  // Players before this one whose send never came keep an empty mark.
  while (host.firstSpinSent.Count() < player) host.firstSpinSent.Append("");
  host.firstSpinSent.Set(player, kSent);
}

std::ptrdiff_t FirstSpinsSent(const HostConsole& host) {
  std::ptrdiff_t sent = 0;
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) sent += HasFirstSpin(host, i) ? 1 : 0;
  return sent;
}

std::vector<std::string> NamesWithoutFirstSpin(const HostConsole& host) {
  std::vector<std::string> names;
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    if (!HasFirstSpin(host, i)) names.emplace_back(host.plyrlist.View(i));
  }
  return names;
}

}  // namespace core
