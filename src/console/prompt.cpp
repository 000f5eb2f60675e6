#include "console/prompt.h"

#include <string_view>
#include <vector>

#include "core/control_names.h"
#include "core/first_spins.h"
#include "core/round_phase.h"

namespace console {
namespace {

namespace ctl = core::ctl;

using Phase = core::RoundPhase;
using core::kFirstSpinsSent;
using core::PhaseOf;

// From the first spins on, whom theirs has not reached yet (a stopped or given-up send) is
// counted, and "Send 1st Spins" comes first while it stays enabled to serve them.
void CountFirstSpins(const core::HostConsole& host, const std::string& dot, Phase& phase) {
  const std::ptrdiff_t sent = core::FirstSpinsSent(host);
  if (!host.controls[ctl::kGetHolds].enabled || sent >= host.plyrlist.Count()) return;
  std::string counted = "first spins: " + std::to_string(sent) + " of " +
                        std::to_string(host.plyrlist.Count()) + " sent";
  if (phase.name != kFirstSpinsSent) counted += dot + phase.name;
  phase.name = counted;
  if (host.controls[ctl::kSendFirstSpins].enabled) {
    phase.next.insert(phase.next.begin(), ctl::kSendFirstSpins);
    phase.main = ctl::kSendFirstSpins;
  }
}

}  // namespace

std::vector<std::string> Prompts(const core::HostConsole& host, const Glyphs& glyphs,
                                 const std::optional<RoundToType>& roundToType) {
  const std::string dot = " " + std::string(glyphs.dot) + " ";
  const std::string mark = " " + std::string(glyphs.mark) + " ";
  Phase phase = PhaseOf(host);
  CountFirstSpins(host, dot, phase);
  const std::string round = "round " + host.RoundBox[0];
  const std::string shortRound = "r" + host.RoundBox[0];
  std::string link;
  if (!host.LinkStatus.empty() && host.LinkStatus != "0") {
    link = dot + "link " + (host.LinkStatus == "6" ? "busy" : "status " + host.LinkStatus);
  }
  std::string next;
  for (const core::ControlName name : phase.next) {
    next += (next.empty() ? "" : " or ") + host.controls[name].caption;
  }
  std::string main = dot + "next: " + host.controls[phase.main].caption;
  if (roundToType) {
    phase.name = "the file holds round " + roundToType->held;
    const std::string typed = "set Round: " + roundToType->next;
    next = typed + ", then " + next;
    main = dot + "next: " + typed;
  }
  // From the whole prompt to the round alone, each form a little shorter than the one before.
  return {round + dot + phase.name + link + dot + "next: " + next + mark,
          round + dot + phase.name + link + main + mark,
          shortRound + dot + phase.name + link + main + mark, shortRound + link + main + mark,
          shortRound + link + mark};
}

std::vector<std::string> RunningPrompt(std::string_view line, const Glyphs& glyphs) {
  return {"running: " + std::string(line) + " " + std::string(glyphs.mark) + " "};
}

}  // namespace console
