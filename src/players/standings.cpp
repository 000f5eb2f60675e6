#include "players/standings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/waits.h"
#include "link/senders.h"

namespace players {
namespace {

constexpr core::Activity kListingScores{"Listing scores", "scores"};
constexpr core::Activity kListingPlayers{"Listing players", "names"};

// A score as the standings compare it: rounded down to a whole number; text that is not a
// number counts as 0.
std::int64_t WholeScore(const std::string& text) {
  return core::RoundDown(core::ReadNumber(text).value_or(0.0));
}

struct Standing {
  std::int64_t score;
  std::size_t position;  // in the roster before the sort
};

// One pass of the standings sort; false when it moves nothing. The pass walks from the end of
// the roster to its start; wherever the entry behind is strictly higher, the entry before it is
// taken out and put at the end, and the higher one is compared with the next entry before.
// Entries put at the end lie behind the walk, so a pass leaves the entries that stayed in their
// order, followed by the moved ones in the order they were moved.
bool SortPass(std::vector<Standing>& roster, std::vector<Standing>& stayed,
              std::vector<Standing>& moved) {
  stayed.assign(1, roster.back());
  moved.clear();
  for (auto entry = roster.rbegin() + 1; entry != roster.rend(); ++entry) {
    (stayed.back().score > entry->score ? moved : stayed).push_back(*entry);
  }
  if (moved.empty()) return false;
  roster.assign(stayed.rbegin(), stayed.rend());
  roster.insert(roster.end(), moved.begin(), moved.end());
  return true;
}

// The old roster positions in standings order: as many passes as the roster has entries plus
// one. A pass that moves nothing leaves the roster in descending order, so every later pass
// would move nothing too.
std::vector<std::size_t> StandingsOrder(const std::vector<std::int64_t>& scores) {
  std::vector<Standing> roster;
  roster.reserve(scores.size());
  for (std::size_t i = 0; i < scores.size(); ++i) roster.push_back({scores[i], i});
  std::vector<Standing> stayed;
  std::vector<Standing> moved;
  for (std::size_t pass = 0; pass <= scores.size(); ++pass) {
    if (!SortPass(roster, stayed, moved)) break;
  }
  std::vector<std::size_t> order;
  order.reserve(roster.size());
  for (const Standing& entry : roster) order.push_back(entry.position);
  return order;
}

// Puts a roster-parallel list into the roster's new order: position k takes the entry of old
// position order[k], and positions past the roster keep theirs. A list shorter than the roster
// (the round's first spins came before the latest registrations) has no entry for some
// players; their new positions read as empty, and the list ends after the last position that
// received an entry. Either way every player reads the same entry as before the sort.
void Reorder(core::StateList& list, const std::vector<std::size_t>& order) {
  const std::vector<std::string>& old = list.Items();
  std::vector<std::string> items(std::max(old.size(), order.size()));
  std::size_t count = 0;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::size_t from = k < order.size() ? order[k] : k;
    if (from < old.size()) {
      items[k] = old[from];
      count = k + 1;
    }
  }
  items.resize(count);
  list.Clear();
  list.AppendAll(std::move(items));
}

void SayEntry(core::HostConsole& host, std::ptrdiff_t position) {
  hostlink::SayToRoom(host, host.plyrlist.Item(position) + " - " + host.scorelist.Item(position));
}

}  // namespace

void SortStandings(core::HostConsole& host) {
  if (host.plyrlist.Count() < 2) return;
  std::vector<std::int64_t> scores;
  scores.reserve(host.plyrlist.Items().size());
  for (std::ptrdiff_t i = 0; i < host.plyrlist.Count(); ++i) {
    scores.push_back(WholeScore(host.scorelist.Item(i)));
  }
  const std::vector<std::size_t> order = StandingsOrder(scores);
  const std::ptrdiff_t selected = host.plyrlist.Selected();
  // The round's reel and hold entries move with their players.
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
  for (std::ptrdiff_t i = 0; i < players; ++i) {
    core::ReportProgress(host, kListingScores, i, players);
    SayEntry(host, i);
  }
  hostlink::SayToRoom(host, "( End )");
}

void ListTopThreeScores(core::HostConsole& host) {
  hostlink::SayToRoom(host, "Top Three Scores For Today");
  if (host.plyrlist.Count() == 0) return;
  SortStandings(host);
  hostlink::SayToRoom(host, "*** Top 3 ***");
  for (std::ptrdiff_t i = 0; i < 3; ++i) SayEntry(host, i);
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
