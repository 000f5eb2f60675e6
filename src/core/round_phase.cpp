/*
 * Asks the buttons from the latest phase back to the earliest and returns at the first enabled
 * one; with none enabled the round stands between rounds.
 */
#include "core/round_phase.h"

namespace core {

RoundPhase PhaseOf(const HostConsole& host) {
  const auto enabled = [&](ControlName name) { return host.controls[name].enabled; };
  if (enabled(ctl::kNextRound)) {
    return {"scored", {ctl::kListTriples, ctl::kNextRound}, ctl::kNextRound};
  }
  if (enabled(ctl::kSendSecondSpins)) {
    return {"ready for 2nd spins", {ctl::kSendSecondSpins}, ctl::kSendSecondSpins};
  }
  // Must precede the test of kGetHolds: with both enabled, the answer would otherwise be
  // kFirstSpinsSent.
  if (enabled(ctl::kFixAnchors)) {
    return {"holds missing", {ctl::kGetHolds, ctl::kFixAnchors}, ctl::kFixAnchors};
  }
  if (enabled(ctl::kGetHolds)) return {kFirstSpinsSent, {ctl::kGetHolds}, ctl::kGetHolds};
  if (enabled(ctl::kSendFirstSpins)) {
    return {"registered", {ctl::kSendFirstSpins}, ctl::kSendFirstSpins};
  }
  return {"between rounds", {ctl::kStartCallRegs, ctl::kGetRegs}, ctl::kStartCallRegs};
}

}  // namespace core
