/*
 * Draws a door prize winner and lists past winners in the room. A draw rebuilds drawlist from the
 * roster minus winnerlist, so winnerlist is what keeps a name from winning twice. The recovery
 * save comes last, after both sends.
 */
#include "players/door_prize.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "link/machine_messages.h"
#include "link/senders.h"
#include "store/recovery.h"

namespace players {
namespace {

// Every roster entry that has not won yet, in roster order.
std::vector<std::string> Pool(const core::HostConsole& host) {
  const std::unordered_set<std::string> winners(host.winnerlist.Items().begin(),
                                                host.winnerlist.Items().end());
  std::vector<std::string> pool;
  for (const std::string& name : host.plyrlist.Items()) {
    if (!winners.contains(name)) pool.push_back(name);
  }
  return pool;
}

// The position floor(r * count), kept inside the list should r * count round up to the count.
std::ptrdiff_t DrawnPosition(double r, std::ptrdiff_t count) {
  // With count 5, r = 0.5 gives 2.5 and so position 2. The count must be at least 1, or the
  // clamp's upper bound falls below its lower one.
  const double position = std::floor(r * static_cast<double>(count));
  return static_cast<std::ptrdiff_t>(std::clamp(position, 0.0, static_cast<double>(count - 1)));
}

}  // namespace

void DrawDoorPrize(core::HostConsole& host) {
  hostlink::SayToRoom(host, "Drawing a player at random...");
  host.drawlist.Clear();
  // An empty roster also leaves the pool empty, so both error lines are spoken.
  if (host.plyrlist.Count() == 0) hostlink::SayToRoom(host, "Error - No players!");
  host.drawlist.AppendAll(Pool(host));
  if (host.drawlist.Count() == 0) {
    hostlink::SayToRoom(host, "Error - there are no names left to be drawn!");
    return;
  }
  const std::ptrdiff_t position = DrawnPosition(host.ports.random.Uniform(), host.drawlist.Count());
  const std::string winner = host.drawlist.Item(position);
  // Recorded before the sends, so a stop during their waits still keeps this name out of the next
  // draw.
  host.winnerlist.Append(winner);
  hostlink::SayToRoom(host, "And the winner is " + winner);
  hostlink::SendEsp(host, winner, hostlink::kDoorPrizeNotice);
  store::SaveRecovery(host);
}

void ListDoorPrizeWinners(core::HostConsole& host) {
  if (host.winnerlist.Count() == 0) {
    hostlink::SayToRoom(host, "Nobody has been drawn for a Door Prize.");
    return;
  }
  hostlink::SayToRoom(host, "The following players have won a Door Prize:");
  // Each name is a separate send that first waits the speech delay, so the time grows with the
  // list.
  for (const std::string& name : host.winnerlist.Items()) hostlink::SayToRoom(host, name);
  hostlink::SayToRoom(host, "--- end of list ---");
}

}  // namespace players
