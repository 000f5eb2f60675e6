#include "players/registration.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/position_index.h"
#include "core/text.h"
#include "core/waits.h"
#include "link/machine_messages.h"
#include "link/senders.h"

namespace players {
namespace {

constexpr core::Activity kRegistering{"Accepting registrations", "registrations"};

// The requester's name on a "Register me!" line, or nothing for any other line. A line with
// no ":" after "ESP from ", or only spaces before it, names nobody that could be answered and
// is skipped.
std::optional<std::string_view> RequesterName(std::string_view line) {
  return hostlink::RegistrationRequester(line);
}

// Names are looked up in batches of this many, so that their lookups overlap.
constexpr std::ptrdiff_t kLookupBatch = 512;

// How an overlong name is shown to the operator: its start and its length.
std::string ShortenedName(std::string_view name) {
  constexpr std::size_t kShown = 40;
  // The end of the first kShown characters: the lead byte of the one after them.
  std::size_t end = 0;
  for (std::size_t characters = 0; end < name.size(); ++end) {
    const bool lead = (static_cast<unsigned char>(name[end]) & 0xC0U) != 0x80U;
    if (lead && characters++ == kShown) break;
  }
  return std::string(name.substr(0, end)) + "... (" + std::to_string(core::CharacterCount(name)) +
         " characters)";
}

void TellRefused(core::HostConsole& host, std::string_view why, const std::string& names) {
  if (names.empty()) return;
  host.ports.messages.ShowMessage("These requests to register were not taken, since the names " +
                                  std::string(why) + ":" + names);
}

// The requesters of the transcript that are not candidates yet, once each: every other request
// would only be a copy that the duplicate pass removes again (copies sort side by side). A name
// holding a control character is left out, since it could break the snapshot's lines or the
// operator's screen, and so is a name longer than core::kLongestName, which would make the
// snapshot too large to read back; the operator hears of each such name once. A name equal to a
// candidate holds no control character when no candidate does (only a recovery file can bring in
// one that does), so then only the other names need the check.
class NewRequests {
 public:
  explicit NewRequests(const core::StateList& candidates) {
    for (std::ptrdiff_t i = 0; i < candidates.Count() && candidatesClean_; ++i) {
      candidatesClean_ = !core::HasControlCharacter(candidates.View(i));
    }
  }

  // Asks for the place of a request's name among those taken, to be taken soon.
  void Expect(std::size_t hash) const { fresh_.Prefetch(hash); }

  // One request, from a name that is a candidate already (known) or not, with its
  // PositionIndex::Hash.
  void Take(core::HostConsole& host, std::string_view name, std::size_t hash, bool known) {
    if (core::IsOverlongName(name)) {
      if (host.refusedNames.emplace(name).second) {
        overlong_.append("\n").append(ShortenedName(name));
      }
    } else if (!known) {
      // A repeat of a new name was taken or refused at its first request: only that one is
      // checked (a fifth of the checks, at five requests a name).
      if (fresh_.AddFirst(names_.size(), name, hash) >= 0) return;
      if (!core::HasControlCharacter(name)) {
        names_.emplace_back(name);
      } else {
        Refuse(host, name);
      }
    } else if (!candidatesClean_ && core::HasControlCharacter(name)) {
      Refuse(host, name);
    }
  }

  // The names taken; the operator is told of those refused.
  std::vector<std::string> Names(core::HostConsole& host) {
    TellRefused(host, "hold control characters", refused_);
    TellRefused(host, "are longer than " + std::to_string(core::kLongestName) + " characters",
                overlong_);
    return std::move(names_);
  }

 private:
  void Refuse(core::HostConsole& host, std::string_view name) {
    if (host.refusedNames.emplace(name).second) refused_.append("\n").append(name);
  }

  bool candidatesClean_ = true;
  std::vector<std::string> names_;
  core::PositionIndex fresh_;  // names_, and the refused names among those not known
  std::string refused_;
  std::string overlong_;
};

std::vector<std::string> NewRequesters(core::HostConsole& host) {
  NewRequests requests(host.avylist);
  std::array<std::string_view, static_cast<std::size_t>(kLookupBatch)> batch;
  // Each name hashed once for both of its lookups, among the candidates and among the new names.
  std::array<std::size_t, static_cast<std::size_t>(kLookupBatch)> hashes{};
  std::array<bool, static_cast<std::size_t>(kLookupBatch)> known{};
  for (std::ptrdiff_t line = 0; line < host.WAList.Count();) {
    std::size_t count = 0;
    for (; count < batch.size() && line < host.WAList.Count(); ++line) {
      if (const std::optional<std::string_view> name = RequesterName(host.WAList.View(line))) {
        hashes[count] = core::PositionIndex::Hash(*name);
        batch[count++] = *name;
      }
    }
    host.avylist.ContainsEach(std::span(batch).first(count), std::span(hashes).first(count), known);
    // The new names' places asked for kAhead requests ahead, as ContainsEach asks for the
    // candidates'.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < std::min(kAhead, count); ++i) requests.Expect(hashes[i]);
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) requests.Expect(hashes[i + kAhead]);
      requests.Take(host, batch[i], hashes[i], known[i]);
    }
  }
  return requests.Names(host);
}

// The candidates without repeats: every run of exact copies shrinks to one. The last candidate
// is compared with the empty text that a read past the end gives, so a lone empty name goes.
void RemoveRepeats(core::StateList& candidates) {
  const auto repeated = [&candidates](std::ptrdiff_t i) {
    return candidates.View(i) == candidates.View(i + 1);
  };
  std::ptrdiff_t first = 0;
  while (first < candidates.Count() && !repeated(first)) ++first;
  if (first == candidates.Count()) return;  // as usual: newcomers are new
  std::vector<bool> repeats(static_cast<std::size_t>(candidates.Count()));
  for (std::ptrdiff_t i = first; i < candidates.Count(); ++i) {
    repeats[static_cast<std::size_t>(i)] = repeated(i);
  }
  candidates.RemoveIf([&repeats](std::ptrdiff_t position, std::string_view /*name*/) {
    return repeats[static_cast<std::size_t>(position)];
  });
}

void RemoveBlocked(core::StateList& candidates, const core::StateList& blocked) {
  if (blocked.Count() == 0) return;
  candidates.RemoveIf(
      [&blocked](std::ptrdiff_t, std::string_view name) { return blocked.Contains(name); });
}

void RegisterNewCandidates(core::HostConsole& host) {
  // Candidates in order hold no two copies of a name once RemoveRepeats has run, since copies
  // stand side by side: only candidates out of order need the table of names taken (skipping it
  // took 4 % off the first "Get Regs" of a night, BM_FirstRegistrationsOfNight).
  const bool copiesPossible = !host.avylist.IsInOrder();
  core::PositionIndex taken;
  std::vector<std::string> newcomers;
  std::array<std::string_view, static_cast<std::size_t>(kLookupBatch)> batch;
  std::array<bool, static_cast<std::size_t>(kLookupBatch)> registered{};
  for (std::ptrdiff_t first = 0; first < host.avylist.Count(); first += kLookupBatch) {
    const auto count = static_cast<std::size_t>(
        std::min<std::ptrdiff_t>(kLookupBatch, host.avylist.Count() - first));
    for (std::size_t i = 0; i < count; ++i) {
      batch[i] = host.avylist.View(first + static_cast<std::ptrdiff_t>(i));
    }
    host.plyrlist.ContainsEach(std::span(batch).first(count), registered);
    for (std::size_t i = 0; i < count; ++i) {
      // An empty candidate (only a damaged recovery file holds one) names nobody to register.
      if (!batch[i].empty() && !registered[i] &&
          (!copiesPossible || taken.AddFirst(newcomers.size(), batch[i]) < 0)) {
        newcomers.emplace_back(batch[i]);
      }
    }
  }
  const auto total = static_cast<std::ptrdiff_t>(newcomers.size());
  host.plyrlist.Reserve(static_cast<std::size_t>(host.plyrlist.Count() + total));
  host.scorelist.Reserve(static_cast<std::size_t>(host.scorelist.Count() + total));
  for (std::ptrdiff_t done = 0; done < total; ++done) {
    core::ReportProgress(host, kRegistering, done, total);
    // Acknowledged first: a stop at the send's wait leaves the player for the next "Get Regs",
    // never on the roster without a score.
    std::string& name = newcomers[static_cast<std::size_t>(done)];
    hostlink::SendEsp(host, name, hostlink::kRegistrationAccepted);
    host.plyrlist.Append(std::move(name));
    host.scorelist.Append(host.PayAmmt[core::kStartPointField]);
  }
  if (total > 0) core::ReportProgress(host, kRegistering, total, total);
}

}  // namespace

void CollectRegistrations(core::HostConsole& host) {
  host.avylist.AppendAll(NewRequesters(host));
  if (host.avylist.Count() == 0) return;
  RemoveRepeats(host.avylist);
  RemoveBlocked(host.avylist, host.dellist);
  RegisterNewCandidates(host);
}

void DeleteAPlayer(core::HostConsole& host) {
  if (host.dellist.Count() == 0) {
    host.ports.messages.ShowMessage(
        "you have started a deleted player list, if you want to re-register previously deleted "
        "players you'll have to click the Clear Del. button first.");
  }
  const std::ptrdiff_t selected = host.plyrlist.Selected();
  if (selected < 0) {
    host.ports.messages.ShowMessage(
        "You must select a player first by clicking their name on the registered list.");
    return;
  }
  const std::string name = host.plyrlist.Item(selected);
  hostlink::SayToRoom(host, name + " Deleted.");
  host.dellist.Append(name);
  // The round's entries leave with their player, so everyone after keeps theirs.
  for (core::StateList* list : host.RosterLists()) list->Remove(selected);
}

void UnblockSelected(core::HostConsole& host) {
  if (host.dellist.Count() == 0) return;
  const std::ptrdiff_t selected = host.dellist.Selected();
  if (selected < 0) {
    host.ports.messages.ShowMessage(
        "You must select a player first by clicking their name on the blocked/deleted list.");
    return;
  }
  host.dellist.Remove(selected);
}

void UnblockAll(core::HostConsole& host) {
  host.dellist.Clear();
  host.ports.messages.ShowMessage(
      "Del. List cleared. Previously deleted players may now be registered again.");
}

}  // namespace players
