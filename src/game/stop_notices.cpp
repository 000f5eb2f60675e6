/*
 * Builds the notices from clauses in lower case without a full stop, so that they can be joined by
 * a semicolon or turned into sentences. Everything is read from the host at the time of the call,
 * and nothing in it is changed.
 */
#include "game/stop_notices.h"

#include "core/numbers.h"

namespace game {
namespace {

std::string SnapshotPart(const core::HostConsole& host) {
  if (!host.snapshotRound) return "no snapshot was written in this run";
  return "the last snapshot is from round " + *host.snapshotRound;
}

// The caption stands in only when no step was counted; otherwise the count says more, as with done
// 7, total 20 and items "first spins".
std::string StoppedPart(const core::HostConsole& host, std::string_view caption) {
  if (!host.lastStep) return "stopped \"" + std::string(caption) + "\" before its end";
  return "stopped after " + core::WholeToText(host.lastStep->done) + " of " +
         core::WholeToText(host.lastStep->total) + " " + std::string(host.lastStep->activity.items);
}

// Each part begins with a lower-case ASCII letter.
std::string Sentence(std::string text) {
  // Moves the letter by the distance between the ASCII cases, 's' to 'S', so the text must not be
  // empty.
  text.front() = static_cast<char>(text.front() - 'a' + 'A');
  return text + ".";
}

}  // namespace

std::string StoppedCommandNotice(const core::HostConsole& host, std::string_view caption) {
  return StoppedPart(host, caption) + "; " + SnapshotPart(host);
}

std::optional<std::string> UnsavedRoundNotice(const core::HostConsole& host) {
  // The resend buttons are enabled exactly while a round runs: from its first spins on.
  if (!host.controls[core::ctl::kResendAll].enabled) return std::nullopt;
  return "the round in progress (round " + host.RoundBox[0] + ") is not in the snapshot";
}

std::optional<std::string> EndingNotice(const core::HostConsole& host,
                                        std::optional<std::string_view> stopped) {
  const std::optional<std::string> round = UnsavedRoundNotice(host);
  if (!stopped && !round) return std::nullopt;
  std::string notice;
  if (stopped) notice = Sentence(StoppedPart(host, *stopped)) + " ";
  // The snapshot is named either way.
  notice += Sentence(round ? *round + "; " + SnapshotPart(host) : SnapshotPart(host));
  return notice;
}

}  // namespace game
