#include "link/senders.h"

#include <string>

#include "link/link_calls.h"
#include "wadapi/wadapi.h"

namespace hostlink {
namespace {

// Waits the speech delay read now, then sends until the link is no longer busy. A link that
// stays busy is given up so that the host never hangs on it: after a while of the host's
// clock, or after many answers while that clock stands still (the virtual clock).
void Send(core::HostConsole& host, std::int32_t mode, std::string_view target,
          std::string_view text) {
  host.ports.clock.Sleep(host.HScroll1().value * 100);
  const std::int64_t started = host.ports.clock.NowMs();
  std::int64_t clockSeen = started;
  for (int answersWhileClockStood = 0;;) {
    CallDapiCommunicate(host, mode, target, text);
    if (host.LinkStatus != "6") return;
    if (host.ports.observer != nullptr) host.ports.observer->OnLinkBusy();
    const std::int64_t now = host.ports.clock.NowMs();
    if (now != clockSeen) {
      clockSeen = now;
      answersWhileClockStood = 0;
    }
    ++answersWhileClockStood;
    if (now - started >= kBusyTimeLimitMs || answersWhileClockStood >= kBusyAnswerLimit) break;
  }
  std::string message = "The chat link stayed busy, so this line was not sent";
  if (mode == wadapi::kEsp) {
    message += " to ";
    message += target;
  }
  message += ":\n";
  message += text;
  host.ports.messages.ShowMessage(message);
}

}  // namespace

void SayToRoom(core::HostConsole& host, std::string_view text) {
  Send(host, wadapi::kSpeak, "", text);
}

void SendEsp(core::HostConsole& host, std::string_view avatar, std::string_view text) {
  Send(host, wadapi::kEsp, avatar, text);
}

}  // namespace hostlink
