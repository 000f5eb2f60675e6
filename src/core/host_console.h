// HostConsole owns every piece of state of a running host, named as the window names it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "core/control_names.h"
#include "core/controls.h"
#include "core/game_modes.h"
#include "core/payout_table.h"
#include "core/ports.h"
#include "core/shared_text.h"
#include "core/state_list.h"
#include "wadapi/wadapi.h"

namespace core {

inline constexpr std::string_view kApplicationTitle = "Spinvane Hoster";
inline constexpr std::string_view kWindowCaption = "Spinvane Hoster 2.2 - with Crash Protection";

struct HostPorts {
  wadapi::Library& link;
  Clock& clock;
  RandomSource& random;
  Operator& messages;
  WindowSystem& windows;
  Folders folders;
  LinkObserver* observer = nullptr;   // optional: sees every link call
  Progress* progress = nullptr;       // optional: told how far a paced command has come
  const StopRequest* stop = nullptr;  // optional: ends the command in progress at its next wait
  History* history = nullptr;         // optional: keeps every round's scores and results
};

struct Slider {
  int min;
  int max;
  int value;
};
// The sliders as the window opens: their ranges and first positions.
inline constexpr Slider kDelaySliderStart{1, 10, 2};
inline constexpr Slider kDevilSliderStart{0, 9, 1};
inline constexpr Slider kWildSliderStart{1, 14, 1};

struct WindowFrame {
  std::string caption{kWindowCaption};
  int width = 8370;
  int height = 7785;
  bool visible = true;
};

class HostConsole {
 public:
  explicit HostConsole(HostPorts hostPorts) : ports(std::move(hostPorts)) {}
  HostConsole(const HostConsole&) = delete;
  HostConsole& operator=(const HostConsole&) = delete;

  HostPorts ports;

  // Roster lists, aligned by position.
  StateList plyrlist{StateList::Order::Unsorted, StateList::Selection::Selectable};
  StateList scorelist;
  StateList Reel1L, Reel2L, Reel3L;
  StateList Hold1List, Hold2List, Hold3List;
  // Whom this round's first spin went out to, by roster position (core/first_spins.h): a player
  // is never scored, nor are their holds read, on reels that did not reach them.
  StateList firstSpinSent;
  // Each player's result of this round once scored (core/round_results.h).
  StateList roundResults;
  // Other lists.
  StateList avylist{StateList::Order::Sorted};
  StateList alphalist{StateList::Order::Sorted};
  StateList dellist{StateList::Order::Unsorted, StateList::Selection::Selectable};
  StateList drawlist, winnerlist;
  StateList thisroundtriples, thisrounddevils;
  StateList WAList;

  // Text fields.
  SharedText worldsawaytext{"Text1"};  // the transcript holds its lines as a share of it
  std::string hostieName = "Unknown";
  std::string LinkStatus;
  std::array<std::string, 3> Slot{"0", "0", "0"};
  std::array<std::string, 2> RoundBox{"1", "25"};
  PayoutFields PayAmmt = StartPayouts();

  int mode = kStartMode;

  // Check boxes and the round phase options.
  bool firstspin = true;
  bool secondspin = false;
  bool IsResend = false;
  bool CalculateScores = false;
  bool RecCheck = true;
  bool StayOnTop = false;

  Controls controls;
  WindowFrame window;

  // Sliders; their read-outs follow every change made through SetSlider.
  [[nodiscard]] const Slider& HScroll1() const { return delay_; }
  [[nodiscard]] const Slider& HScroll2() const { return devil_; }
  [[nodiscard]] const Slider& HScroll3() const { return wild_; }
  // The read-outs are the captions of their labels.
  [[nodiscard]] const std::string& Label6() const { return controls[ctl::kDelayReadout].caption; }
  [[nodiscard]] const std::string& WildLbl() const { return controls[ctl::kWildReadout].caption; }
  [[nodiscard]] const std::string& DevilLbl() const { return controls[ctl::kDevilReadout].caption; }
  // Sets the named slider (HScroll1, HScroll2, HScroll3) and its read-out. Returns false and
  // changes nothing for an unknown name or a value outside the slider's range.
  bool SetSlider(std::string_view name, int value);

  // The round's reel and hold lists, its first-spin marks and its results, which follow the
  // roster by position.
  static constexpr std::size_t kRoundListCount = 8;
  [[nodiscard]] std::array<StateList*, kRoundListCount> RoundLists() {
    return {&Reel1L,    &Reel2L,    &Reel3L,        &Hold1List,
            &Hold2List, &Hold3List, &firstSpinSent, &roundResults};
  }
  [[nodiscard]] std::array<const StateList*, kRoundListCount> RoundLists() const {
    return {&Reel1L,    &Reel2L,    &Reel3L,        &Hold1List,
            &Hold2List, &Hold3List, &firstSpinSent, &roundResults};
  }
  // Every list that travels with the roster: the names, their scores and the round's lists.
  [[nodiscard]] std::array<StateList*, kRoundListCount + 2> RosterLists() {
    return {&plyrlist,  &scorelist, &Reel1L,    &Reel2L,        &Reel3L,
            &Hold1List, &Hold2List, &Hold3List, &firstSpinSent, &roundResults};
  }

  // The text field a name stands for (PayAmmt(i), RoundBox(i), Slot(i), worldsawaytext,
  // hostieName), or null.
  std::string* TextField(std::string_view name);
  // The list a name stands for, or null.
  StateList* List(std::string_view name);
  // The check box or round phase option a name stands for, or null.
  bool* Check(std::string_view name);

  // Set once the operator has been told that the scratch file cannot be written.
  bool scratchFileWarned = false;

  // The last paced step of the command in progress, for saying how far a stopped command came.
  struct Step {
    Activity activity;
    std::ptrdiff_t done = 0;
    std::ptrdiff_t total = 0;
  };
  std::optional<Step> lastStep;
  // The round that the last snapshot of this run holds, as the round counter showed it.
  std::optional<std::string> snapshotRound;
  // Names refused at registration that the operator has been told of, each told once.
  std::unordered_set<std::string> refusedNames;

 private:
  Slider delay_ = kDelaySliderStart;
  Slider devil_ = kDevilSliderStart;
  Slider wild_ = kWildSliderStart;
};

// Every list of the host by its window name, in the order the state is shown.
struct NamedList {
  std::string_view name;
  StateList HostConsole::*member;
};
const std::array<NamedList, 16>& NamedLists();

}  // namespace core
