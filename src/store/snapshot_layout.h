// The layout of the crash-protection snapshot, said once. The snapshot writes it (recovery.cpp),
// and the fast paths that take a text in this layout without the general INI rules assume it:
// IniListLayout reads it by the places of its lines, IniListsText rewrites it straight from the
// lists. A file that only snapshots have written looks like this, each line ending in CR LF:
//
//   [plyr]      a section for each list, in the order of kSnapshotLists, first written when the
//   2=Cy        list first has items; a list that is empty leaves its section as it was
//   1=Bob       the items, their keys from the highest number down to 0, then the count: a
//   0=Ann       list's entries are written count first, then item 0, 1, ..., and each key new
//   Total=3     to its section goes directly under the header
//               one blank line between sections
//   [Round]     the trailing section, with its one entry: the round whose results the file holds
//   Number=1
//
// A list shorter than at an earlier snapshot leaves the old higher keys above its own. The
// backup that a recovery keeps has the same layout, with every list. A change here that the fast
// paths do not follow makes the host write and read by the general rules, with the same bytes
// but slower: snapshot_layout_test tells.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/host_console.h"
#include "store/ini_file.h"

namespace store {

// The key of a list's count, the last line of its section.
inline constexpr std::string_view kListCountKey = "Total";

struct SnapshotList {
  std::string_view section;
  core::StateList core::HostConsole::*list;
};
// In the order in which a snapshot writes them.
inline constexpr std::array<SnapshotList, 5> kSnapshotLists{{
    {"plyr", &core::HostConsole::plyrlist},
    {"avy", &core::HostConsole::avylist},
    {"draw", &core::HostConsole::drawlist},
    {"winner", &core::HostConsole::winnerlist},
    {"score", &core::HostConsole::scorelist},
}};

// The trailing section and its key.
inline constexpr std::string_view kRoundSection = "Round";
inline constexpr std::string_view kRoundKey = "Number";

// The lists that a snapshot writes: it leaves out an empty list, whose section keeps what the last
// snapshot with items wrote; a backup, written whole, keeps every list (everyList).
inline std::vector<IniList> SnapshotLists(const core::HostConsole& host, bool everyList) {
  std::vector<IniList> lists;
  for (const SnapshotList& stored : kSnapshotLists) {
    const core::StateList& list = host.*stored.list;
    if (list.Count() > 0 || everyList) lists.push_back({stored.section, &list});
  }
  return lists;
}

}  // namespace store
