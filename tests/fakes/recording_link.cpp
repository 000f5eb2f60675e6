#include "support/recording_link.h"

#include <ostream>

namespace testing_support {

void PrintTo(const LinkCall& call, std::ostream* out) {
  *out << call.call << "(";
  for (std::size_t i = 0; i < call.args.size(); ++i)
    *out << (i ? ", " : "") << '"' << call.args[i] << '"';
  *out << ")";
}

void RecordingLink::InitDDE(const char* title, LinkStatusProc status, LinkEventProc event,
                            LinkTextProc textProc) {
  calls.push_back({"InitDDE", {title}});
  onStatus = status;
  onEvent = event;
  onText = textProc;
}

void RecordingLink::DapiRegister(const char* title) { calls.push_back({"DapiRegister", {title}}); }

void RecordingLink::DapiCommunicate(const char* title, int32_t mode, const char* target,
                                    const char* message) {
  calls.push_back({"DapiCommunicate", {title, std::to_string(mode), target, message}});
  if (afterCommunicate) afterCommunicate();
  if (statuses.empty() || onStatus == nullptr) return;
  const std::string status = statuses.front();
  if (!reportForever || statuses.size() > 1) statuses.pop_front();
  onStatus(status.c_str());
}

void RecordingLink::DapiGetAllText(const char* title) {
  calls.push_back({"DapiGetAllText", {title}});
  if (onText != nullptr) onText(text.c_str());
}

void RecordingLink::DapiUnregister(const char* title) {
  calls.push_back({"DapiUnregister", {title}});
}

void RecordingLink::KillDDE() { calls.push_back({"KillDDE", {}}); }

}  // namespace testing_support
