#include "players/standings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/waits.h"
#include "link/senders.h"
#include "players/standings_order.h"

namespace players {
namespace {

constexpr core::Activity kListingScores{"Listing scores", "scores"};
constexpr core::Activity kListingPlayers{"Listing players", "names"};

// A score as the standings compare it: rounded down to a whole number; text that is not a
// number counts as 0.

// Puts a roster-parallel list into the roster's new order: position k takes the entry of old
// position order[k], and positions past the roster keep theirs. A list shorter than the roster
// (the round's first spins came before the latest registrations) has no entry for some
// players; their new positions read as empty, and the list ends after the last position that
// received an entry. Either way every player reads the same entry as before the sort.
void Reorder(core::StateList& list, const std::vector<std::size_t>& order) {
  const auto entries = static_cast<std::size_t>(list.Count());
  std::vector<std::size_t> from(std::max(entries, order.size()));
  std::size_t count = 0;
  for (std::size_t k = 0; k < from.size(); ++k) {
    from[k] = k < order.size() ? order[k] : k;
    if (from[k] < entries) count = k + 1;
  }
  from.resize(count);
  list.Rearrange(from);
}

// The line is built in the caller's buffer, and from views, so that the lists keep their items
// as they are ("List Scores" of 100,000 players: 5 ms less).
void SayEntry(core::HostConsole& host, std::ptrdiff_t position, std::string& line) {
  line.assign(host.plyrlist.View(position)).append(" - ").append(host.scorelist.View(position));
  hostlink::SayToRoom(host, line);
}

}  // namespace

std::int64_t WholeScore(std::string_view text) { return core::ReadWhole(text).value_or(0); }

void SortStandings(core::HostConsole& host) {
  if (host.plyrlist.Count() < 2) return;
  std::vector<std::int64_t> scores;
  scores.reserve(static_cast<std::size_t>(host.plyrlist.Count()));
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    scores.push_back(WholeScore(host.scorelist.View(i)));
  }
  const std::vector<std::size_t> order = StandingsOrder(scores);
  const std::ptrdiff_t selected = host.plyrlist.Selected();
  // The round's entries (reels, holds, first-spin marks) move with their players.
  for (core::StateList* list : host.RosterLists()) Reorder(*list, order);
  // The operator's selection stays on the same player.
  if (selected >= 0) {
    const auto at = std::find(order.begin(), order.end(), static_cast<std::size_t>(selected));
    host.plyrlist.Select(at - order.begin());
  }
}

void ListScores(core::HostConsole& host) {
  hostlink::SayToRoom(host, "Gathering and listing by highest score...");
  if (host.plyrlist.Count() == 0) return;
  SortStandings(host);
  hostlink::SayToRoom(host, "Player Scores:");
  const std::ptrdiff_t players = host.plyrlist.Count();
  std::string line;
  for (std::ptrdiff_t i = 0; i < players; ++i) {
    core::ReportProgress(host, kListingScores, i, players);
    SayEntry(host, i, line);
  }
  hostlink::SayToRoom(host, "( End )");
}

void ListTopThreeScores(core::HostConsole& host) {
  hostlink::SayToRoom(host, "Top Three Scores For Today");
  if (host.plyrlist.Count() == 0) return;
  SortStandings(host);
  hostlink::SayToRoom(host, "*** Top 3 ***");
  std::string line;
  for (std::ptrdiff_t i = 0; i < 3; ++i) SayEntry(host, i, line);
  hostlink::SayToRoom(host, "*** (End) ***");
}

void ListPlayers(core::HostConsole& host) {
  host.alphalist.Clear();
  if (host.plyrlist.Count() == 0) return;
  hostlink::SayToRoom(
      host, "There Are " + core::WholeToText(host.plyrlist.Count()) + " Players Registered:");
  host.alphalist.AppendAll(host.plyrlist.Items());
  const std::ptrdiff_t players = host.alphalist.Count();
  for (std::ptrdiff_t i = 0; i < players; ++i) {
    core::ReportProgress(host, kListingPlayers, i, players);
    hostlink::SayToRoom(host, host.alphalist.Item(i));
  }
  hostlink::SayToRoom(host, " (End of List) ");
}

}  // namespace players
