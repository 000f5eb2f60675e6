#include "link/link_calls.h"

#include <string>
#include <vector>

#include "core/numbers.h"
#include "link/code_page.h"

namespace hostlink {
namespace {

// The library calls back on the caller's thread, inside the call that causes the callback, and
// its callbacks carry no context: this is the host whose call is running. A callback that comes
// at any other moment has no host to go to and is dropped.
thread_local core::HostConsole* callingHost = nullptr;

class CallScope {
 public:
  CallScope(core::HostConsole& host, std::string_view call, const std::vector<core::LinkArg>& args)
      : previous_(callingHost) {
    if (host.ports.observer != nullptr) host.ports.observer->OnLinkCall(call, args);
    callingHost = &host;
  }
  ~CallScope() { callingHost = previous_; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  core::HostConsole* previous_;
};

const std::string& Title() {
  static const std::string title = ToCodePage(core::kApplicationTitle);
  return title;
}

std::string TitleArg() { return std::string(core::kApplicationTitle); }

}  // namespace

void CallInitDDE(core::HostConsole& host) {
  const CallScope scope(host, "InitDDE", {TitleArg()});
  host.ports.link.InitDDE(Title().c_str(), OnLinkStatus, OnLinkEvent, OnChatText);
}

void CallDapiRegister(core::HostConsole& host) {
  const CallScope scope(host, "DapiRegister", {TitleArg()});
  host.ports.link.DapiRegister(Title().c_str());
}

void CallDapiCommunicate(core::HostConsole& host, std::int32_t mode, std::string_view target,
                         std::string_view text) {
  const CallScope scope(host, "DapiCommunicate",
                        {TitleArg(), mode, std::string(target), std::string(text)});
  host.ports.link.DapiCommunicate(Title().c_str(), mode, ToCodePage(target).c_str(),
                                  ToCodePage(text).c_str());
}

void CallDapiGetAllText(core::HostConsole& host) {
  const CallScope scope(host, "DapiGetAllText", {TitleArg()});
  host.ports.link.DapiGetAllText(Title().c_str());
}

void CallDapiUnregister(core::HostConsole& host) {
  const CallScope scope(host, "DapiUnregister", {TitleArg()});
  host.ports.link.DapiUnregister(Title().c_str());
}

void CallKillDDE(core::HostConsole& host) {
  const CallScope scope(host, "KillDDE", {});
  host.ports.link.KillDDE();
}

extern "C" void OnLinkStatus(const char* status) {
  if (callingHost == nullptr || status == nullptr) return;
  callingHost->LinkStatus = core::NumberToText(core::ReadNumberLeniently(FromCodePage(status)));
}

extern "C" void OnLinkEvent(const char* /*a*/, std::int32_t /*value*/, const char* /*b*/) {}

extern "C" void OnChatText(const char* text) {
  if (callingHost == nullptr || text == nullptr) return;
  callingHost->worldsawaytext = FromCodePage(text);
}

}  // namespace hostlink
