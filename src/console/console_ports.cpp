/*
 * Forwards what happens at the host's ports to the trace and the narration. OnLinkCall remembers
 * the target and text of a DapiCommunicate call, and OnLineDone, which is given neither, reports
 * them; so a line's calls have to come before its OnLineDone.
 */
#include "console/console_ports.h"

#include <string>
#include <variant>

#include "wadapi/wadapi.h"

namespace console {

void TracedClock::Sleep(int milliseconds) {
  trace_.Wait(milliseconds);
  if (beforeWait_) beforeWait_();
  Inner().Sleep(milliseconds);
}

void ConsoleOperator::ShowMessage(const std::string& text) {
  trace_.Box(text);
  narration_.Box(text);
}

void ConsoleLinkObserver::OnLinkCall(std::string_view call,
                                     const std::vector<core::LinkArg>& args) {
  trace_.Call(call, args);
  if (call != "DapiCommunicate" || args.size() != 4) return;
  // std::get throws when an argument holds another type.
  const bool esp = std::get<std::int32_t>(args[1]) == wadapi::kEsp;
  target_ = esp ? std::get<std::string>(args[2]) : std::string();
  text_ = std::get<std::string>(args[3]);
}

void ConsoleLinkObserver::OnLineDone(int attempts, bool delivered, std::string_view status) {
  narration_.Sent(target_, text_, attempts, delivered, status);
}

void ConsoleLinkObserver::OnLinkNotice(std::string_view text) {
  trace_.LinkNotice(text);
  narration_.LinkNotice(text);
}

}  // namespace console
