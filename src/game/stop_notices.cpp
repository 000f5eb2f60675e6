/*
 * Builds the operator's notices from state that HostConsole already keeps, changing none of it:
 * the last counted step, the round of the last snapshot, and whether a resend button is enabled.
 */
#include "game/stop_notices.h"

#include "core/numbers.h"

namespace game {
namespace {

std::string SnapshotPart(const core::HostConsole& host) {
  if (!host.snapshotRound) return "no snapshot was written in this run";
  return "the last snapshot is from round " + *host.snapshotRound;
}

}  // namespace

std::string StoppedCommandNotice(const core::HostConsole& host, std::string_view caption) {
  std::string notice;
  if (host.lastStep) {
    notice = "stopped after " + core::WholeToText(host.lastStep->done) + " of " +
             core::WholeToText(host.lastStep->total) + " " +
             std::string(host.lastStep->activity.items);
  } else {
    notice = "stopped \"" + std::string(caption) + "\" before its end";
  }
  return notice + "; " + SnapshotPart(host);
}

std::optional<std::string> UnsavedRoundNotice(const core::HostConsole& host) {
  // The resend buttons are enabled exactly while a round runs: from its first spins on.
  if (!host.controls[core::ctl::kResendAll].enabled) return std::nullopt;
  // The counter still names the running round here, because NextRound raises it just before it
  // resets the controls and saves.
  return "the round in progress (round " + host.RoundBox[0] + ") is not in the snapshot";
}

}  // namespace game
