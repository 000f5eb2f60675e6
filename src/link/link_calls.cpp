#include "link/link_calls.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "linkkit/code_page.h"
#include "linkkit/link_events.h"

namespace hostlink {
namespace {

// The library calls back on the caller's thread, inside the call that causes the callback, and
// its callbacks carry no context: this is the host whose call is running. A callback that comes
// at any other moment has no host to go to and is dropped.
thread_local core::HostConsole* callingHost = nullptr;
// Counts the statuses reported, so that a call can tell whether it got one of its own.
thread_local std::uint64_t statusReports = 0;
// Who else takes the chat text during the DapiGetAllText running now, if anyone.
thread_local const std::function<void(std::string_view)>* chatTextTaker = nullptr;

class CallScope {
 public:
  // args gives the call's arguments for the observer: they are made only when there is one.
  template <typename Args>
  CallScope(core::HostConsole& host, std::string_view call, const Args& args)
      : previous_(callingHost) {
    if (host.ports.observer != nullptr) host.ports.observer->OnLinkCall(call, args());
    callingHost = &host;
  }
  ~CallScope() { callingHost = previous_; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  core::HostConsole* previous_;
};

const std::string& Title() {
  static const std::string title = linkkit::ToCodePage(core::kApplicationTitle);
  return title;
}

std::vector<core::LinkArg> TitleArgs() { return {std::string(core::kApplicationTitle)}; }

// A text in the link's code page, in a buffer of this thread that the next call of the same
// kind reuses: the library reads its texts only during the call, and the callbacks that run
// inside a call never call the library.
const char* CodePageBytes(std::string& buffer, std::string_view utf8) {
  buffer.clear();
  linkkit::AppendCodePage(buffer, utf8);
  return buffer.c_str();
}

// The same for a text that is often the one sent before, which is then not converted again: the
// acceptance ESPs of a "Get Regs" all say the same (2 % of the first "Get Regs" of a night at
// 300,000 lines, BM_FirstRegistrationsOfNight).
class RepeatedText {
 public:
  const char* Bytes(std::string_view utf8) {
    if (utf8 != utf8_ || !held_) {
      utf8_.assign(utf8);
      CodePageBytes(bytes_, utf8);
      held_ = true;
    }
    return bytes_.c_str();
  }

 private:
  std::string utf8_;
  std::string bytes_;
  bool held_ = false;  // bytes_ holds utf8_'s bytes
};

}  // namespace

void CallInitDDE(core::HostConsole& host) {
  const CallScope scope(host, "InitDDE", TitleArgs);
  host.ports.link.InitDDE(Title().c_str(), OnLinkStatus, OnLinkEvent, OnChatText);
}

void CallDapiRegister(core::HostConsole& host) {
  const CallScope scope(host, "DapiRegister", TitleArgs);
  host.ports.link.DapiRegister(Title().c_str());
}

bool CallDapiCommunicate(core::HostConsole& host, std::int32_t mode, std::string_view target,
                         std::string_view text) {
  const CallScope scope(host, "DapiCommunicate", [&] {
    return std::vector<core::LinkArg>{std::string(core::kApplicationTitle), mode,
                                      std::string(target), std::string(text)};
  });
  thread_local std::string targetBytes;
  thread_local RepeatedText textBytes;
  const std::uint64_t reportsBefore = statusReports;
  host.ports.link.DapiCommunicate(Title().c_str(), mode, CodePageBytes(targetBytes, target),
                                  textBytes.Bytes(text));
  return statusReports != reportsBefore;
}

void CallDapiGetAllText(core::HostConsole& host) {
  const CallScope scope(host, "DapiGetAllText", TitleArgs);
  host.ports.link.DapiGetAllText(Title().c_str());
}

void CallDapiGetAllText(core::HostConsole& host,
                        const std::function<void(std::string_view bytes)>& onBytes) {
  struct Taking {
    const std::function<void(std::string_view)>* previous;
    ~Taking() { chatTextTaker = previous; }
  } const taking{std::exchange(chatTextTaker, &onBytes)};
  CallDapiGetAllText(host);
}

void CallDapiUnregister(core::HostConsole& host) {
  const CallScope scope(host, "DapiUnregister", TitleArgs);
  host.ports.link.DapiUnregister(Title().c_str());
}

void CallKillDDE(core::HostConsole& host) {
  const CallScope scope(host, "KillDDE", [] { return std::vector<core::LinkArg>(); });
  host.ports.link.KillDDE();
}

extern "C" void OnLinkStatus(const char* status) {
  if (callingHost == nullptr || status == nullptr) return;
  ++statusReports;
  callingHost->LinkStatus =
      core::NumberToText(core::ReadNumberLeniently(linkkit::FromCodePage(status)));
}

extern "C" void OnLinkEvent(const char* a, std::int32_t /*value*/, const char* b) {
  if (callingHost == nullptr || a == nullptr || b == nullptr) return;
  if (std::string_view(a) != linkkit::kEventNotice) return;  // events of other links mean nothing
  callingHost->linkNotice = linkkit::FromCodePage(b);
  if (callingHost->ports.observer != nullptr) {
    callingHost->ports.observer->OnLinkNotice(callingHost->linkNotice);
  }
}

extern "C" void OnChatText(const char* text) {
  if (callingHost == nullptr || text == nullptr) return;
  // Converted into the room the last text left, since the next one is that text and more.
  const std::string_view bytes = text;
  linkkit::AppendFromCodePage(callingHost->worldsawaytext.Replace(), bytes);
  if (chatTextTaker != nullptr) (*chatTextTaker)(bytes);
}

}  // namespace hostlink
