#include "console/prompt.h"

#include <string_view>
#include <vector>

#include "core/control_names.h"
#include "core/first_spins.h"

namespace console {
namespace {

namespace ctl = core::ctl;

constexpr const char* kFirstSpinsSent = "first spins sent";

struct Phase {
  const char* name;
  std::vector<core::ControlName> next;
};

// The phase of the round as its enabled buttons show it, latest phase first.
Phase PhaseOf(const core::HostConsole& host) {
  const auto enabled = [&](core::ControlName name) { return host.controls[name].enabled; };
  if (enabled(ctl::kNextRound)) return {"scored", {ctl::kListTriples, ctl::kNextRound}};
  if (enabled(ctl::kSendSecondSpins)) return {"ready for 2nd spins", {ctl::kSendSecondSpins}};
  if (enabled(ctl::kFixAnchors)) return {"holds missing", {ctl::kGetHolds, ctl::kFixAnchors}};
  if (enabled(ctl::kGetHolds)) return {kFirstSpinsSent, {ctl::kGetHolds}};
  if (enabled(ctl::kSendFirstSpins)) return {"registered", {ctl::kSendFirstSpins}};
  return {"between rounds", {ctl::kStartCallRegs, ctl::kGetRegs}};
}

}  // namespace

std::string Prompt(const core::HostConsole& host, const Glyphs& glyphs) {
  const std::string dot = " " + std::string(glyphs.dot) + " ";
  Phase phase = PhaseOf(host);
  std::string prompt = "round " + host.RoundBox[0] + dot;
  // From the first spins on, whom theirs has not reached yet (a stopped or given-up send), and
  // "Send 1st Spins" first while it stays enabled to serve them.
  const std::ptrdiff_t sent = core::FirstSpinsSent(host);
  if (host.controls[ctl::kGetHolds].enabled && sent < host.plyrlist.Count()) {
    prompt += "first spins: " + std::to_string(sent) + " of " +
              std::to_string(host.plyrlist.Count()) + " sent";
    if (phase.name != std::string_view(kFirstSpinsSent)) prompt += dot + phase.name;
    if (host.controls[ctl::kSendFirstSpins].enabled) {
      phase.next.insert(phase.next.begin(), ctl::kSendFirstSpins);
    }
  } else {
    prompt += phase.name;
  }
  if (!host.LinkStatus.empty() && host.LinkStatus != "0") {
    prompt += dot + "link " + (host.LinkStatus == "6" ? "busy" : "status " + host.LinkStatus);
  }
  prompt += dot + "next: ";
  for (std::size_t i = 0; i < phase.next.size(); ++i) {
    if (i > 0) prompt += " or ";
    prompt += host.controls[phase.next[i]].caption;
  }
  return prompt + " " + std::string(glyphs.mark) + " ";
}

}  // namespace console
