/*
 * Plays the chat client's side of the link in memory: host speech and scripted lines gather in one
 * window string, which the text callback receives whole on request, while queued statuses answer
 * the host's sends one at a time.
 */
#include "script_link/script_link.h"

#include <utility>

#include "linkkit/shown_text.h"

namespace scriptlink {

ScriptLink::ScriptLink(std::string avatar) : avatar_(std::move(avatar)) {}

void ScriptLink::InitDDE(const char* /*title*/, LinkStatusProc onStatus, LinkEventProc /*onEvent*/,
                         LinkTextProc onText) {
  onStatus_ = onStatus;
  onText_ = onText;
}

void ScriptLink::DapiRegister(const char* /*title*/) { registered_ = true; }

void ScriptLink::DapiCommunicate(const char* /*title*/, int32_t mode, const char* /*target*/,
                                 const char* text) {
  if (mode == wadapi::kSpeak) AddLine(avatar_ + ": " + text);
  if (statuses_.empty()) return;
  // The status leaves the queue before the callback runs, so a callback that sends again meets the
  // next status, and the local keeps the pointer valid meanwhile. It is used up even when no
  // callback is set.
  const std::string status = std::move(statuses_.front());
  statuses_.pop_front();
  if (onStatus_ != nullptr) onStatus_(status.c_str());
}

void ScriptLink::DapiGetAllText(const char* /*title*/) {
  if (onText_ != nullptr) onText_(window_.c_str());
}

void ScriptLink::DapiUnregister(const char* /*title*/) { registered_ = false; }

void ScriptLink::KillDDE() {
  onStatus_ = nullptr;
  onText_ = nullptr;
}

void ScriptLink::AppendLine(const std::string& line) { AddLine(linkkit::ShownText(line)); }

void ScriptLink::AddLine(std::string_view line) {
  window_ += line;
  window_ += "\r\n";
}

void ScriptLink::SetText(std::string text) { window_ = std::move(text); }

void ScriptLink::QueueStatus(std::string status) { statuses_.push_back(std::move(status)); }

}  // namespace scriptlink
