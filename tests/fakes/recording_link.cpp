/*
 * Plays the chat program's side from inside the host's own calls. InitDDE stores the host's
 * callbacks, and DapiCommunicate and DapiGetAllText answer through them before they return, or not
 * at all when none is set. SentLines turns the recorded calls back into the lines sent.
 */
#include "fakes/recording_link.h"

#include <utility>

namespace testing_support {

void RecordingLink::InitDDE(const char* title, LinkStatusProc status, LinkEventProc event,
                            LinkTextProc textProc) {
  Record({"InitDDE", {title}});
  onStatus = status;
  onEvent = event;
  onText = textProc;
}

void RecordingLink::DapiRegister(const char* title) { Record({"DapiRegister", {title}}); }

void RecordingLink::DapiCommunicate(const char* title, int32_t mode, const char* target,
                                    const char* message) {
  ++sends;
  if (keepCalls_)
    calls.push_back({"DapiCommunicate", {title, std::to_string(mode), target, message}});
  // Runs before the queue is read, so it can still put in the status for this very call.
  if (afterCommunicate) afterCommunicate();
  if (statuses.empty() || onStatus == nullptr) return;
  const std::string status = statuses.front();
  // With "a" and "b" queued and reportForever set, "a" is reported once and "b" from then on. The
  // copy made above outlives this erase.
  if (!reportForever || statuses.size() > 1) statuses.erase(statuses.begin());
  onStatus(status.c_str());
}

void RecordingLink::DapiGetAllText(const char* title) {
  Record({"DapiGetAllText", {title}});
  if (onText != nullptr) onText(text.c_str());
}

void RecordingLink::DapiUnregister(const char* title) { Record({"DapiUnregister", {title}}); }

void RecordingLink::KillDDE() { Record({"KillDDE", {}}); }

void RecordingLink::ReportAlways(std::string status) {
  statuses = {std::move(status)};
  reportForever = true;
}

void RecordingLink::Record(LinkCall call) {
  if (keepCalls_) calls.push_back(std::move(call));
}

std::vector<std::string> SentLines(const std::vector<LinkCall>& calls, SentTo which) {
  const std::string esp = std::to_string(wadapi::kEsp);
  std::vector<std::string> lines;
  for (const LinkCall& call : calls) {
    if (call.call != "DapiCommunicate") continue;
    const std::string& text = call.args[3];
    if (call.args[1] != esp) {
      lines.push_back(text);
    } else if (which == SentTo::RoomAndPlayers) {
      lines.push_back("ESP to " + call.args[2] + ": " + text);
    }
  }
  return lines;
}

}  // namespace testing_support
