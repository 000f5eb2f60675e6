// A chat link that records every call, answers with queued statuses and holds a chat text.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "wadapi/wadapi.h"

namespace testing_support {

struct LinkCall {
  std::string call;
  std::vector<std::string> args;  // the mode as decimal text
  bool operator==(const LinkCall&) const = default;
};
void PrintTo(const LinkCall& call, std::ostream* out);

class RecordingLink final : public wadapi::Library {
 public:
  void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
               LinkTextProc onText) override;
  void DapiRegister(const char* title) override;
  void DapiCommunicate(const char* title, int32_t mode, const char* target,
                       const char* text) override;
  void DapiGetAllText(const char* title) override;
  void DapiUnregister(const char* title) override;
  void KillDDE() override;

  std::vector<LinkCall> calls;
  std::deque<std::string> statuses;        // each DapiCommunicate reports the first, if any
  std::string text;                        // the chat window's bytes, handed over by DapiGetAllText
  bool reportForever = false;              // keep reporting the last status instead of using it up
  std::function<void()> afterCommunicate;  // optional: runs inside each DapiCommunicate
  LinkStatusProc onStatus = nullptr;
  LinkEventProc onEvent = nullptr;
  LinkTextProc onText = nullptr;
};

}  // namespace testing_support
