#include "link/senders.h"

#include <string>

#include "core/waits.h"
#include "link/link_calls.h"
#include "linkkit/link_status.h"
#include "wadapi/wadapi.h"

namespace hostlink {
namespace {

// Waits the speech delay read now, then sends until the link is no longer busy, giving up
// on a link that stays busy so that the host never hangs on it. The time bound holds on the
// host's clock and in real time, since a virtual clock does not move while the link answers.
// Returns whether the line went out: the link answered "0", or nothing.
bool Send(core::HostConsole& host, std::int32_t mode, std::string_view target,
          std::string_view text) {
  core::Wait(host, host.HScroll1().value * 100);
  core::Clock& clock = host.ports.clock;
  const std::int64_t started = clock.NowMs();
  const std::int64_t startedReal = clock.RealMs();
  const auto busyTooLong = [&] {
    return clock.NowMs() - started >= kBusyTimeLimitMs ||
           clock.RealMs() - startedReal >= kBusyTimeLimitMs;
  };
  core::LinkObserver* const observer = host.ports.observer;
  int busyAnswers = 0;
  for (;;) {
    if (busyAnswers > 0) core::StopIfRequested(host);
    const bool answered = CallDapiCommunicate(host, mode, target, text);
    if (host.LinkStatus != linkkit::kStatusBusy) {
      if (observer != nullptr) observer->OnLineDone(busyAnswers + 1, true, host.LinkStatus);
      // An answer of this call but "0" says the link did not send it (not connected, refused,
      // bad settings); a link that answers nothing is taken to have sent it.
      return !answered || host.LinkStatus == linkkit::kStatusSent;
    }
    if (observer != nullptr) observer->OnLinkBusy();
    ++busyAnswers;
    if (busyAnswers >= kBusyAnswerLimit || busyTooLong()) break;
  }
  if (observer != nullptr) observer->OnLineDone(busyAnswers, false, host.LinkStatus);
  std::string message = "The chat link stayed busy, so this line was not sent";
  if (mode == wadapi::kEsp) {
    message += " to ";
    message += target;
  }
  message += ":\n";
  message += text;
  host.ports.messages.ShowMessage(message);
  return false;
}

}  // namespace

void SayToRoom(core::HostConsole& host, std::string_view text) {
  Send(host, wadapi::kSpeak, "", text);
}

bool SendEsp(core::HostConsole& host, std::string_view avatar, std::string_view text) {
  return Send(host, wadapi::kEsp, avatar, text);
}

}  // namespace hostlink
