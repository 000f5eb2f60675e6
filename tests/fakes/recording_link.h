// A chat link that records every call, answers with queued statuses and holds a chat text.
#pragma once

#include <cstdint>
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

class RecordingLink final : public wadapi::Library {
 public:
  // Dropped keeps no calls, for timing and fuzzing; the sends are counted all the same.
  enum class CallRecord { Kept, Dropped };
  explicit RecordingLink(CallRecord record = CallRecord::Kept)
      : keepCalls_(record == CallRecord::Kept) {}

  void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
               LinkTextProc onText) override;
  void DapiRegister(const char* title) override;
  void DapiCommunicate(const char* title, int32_t mode, const char* target,
                       const char* text) override;
  void DapiGetAllText(const char* title) override;
  void DapiUnregister(const char* title) override;
  void KillDDE() override;

  // Every status from now on is this one.
  void ReportAlways(std::string status);

  // Nothing here allocates before it is used, so that a timed host's heap is as it would be.
  std::vector<LinkCall> calls;
  std::int64_t sends = 0;                  // DapiCommunicate calls, kept or not
  std::vector<std::string> statuses;       // each DapiCommunicate reports the first, if any
  std::string text;                        // the chat window's bytes, handed over by DapiGetAllText
  bool reportForever = false;              // keep reporting the last status instead of using it up
  std::function<void()> afterCommunicate;  // optional: runs inside each DapiCommunicate
  LinkStatusProc onStatus = nullptr;
  LinkEventProc onEvent = nullptr;
  LinkTextProc onText = nullptr;

 private:
  void Record(LinkCall call);

  bool keepCalls_;
};

// Which of the lines sent SentLines lists.
enum class SentTo { RoomAndPlayers, Room };

// The lines sent through the link's recorded calls, in order: speech as its text, an ESP as
// "ESP to <avatar>: <text>".
std::vector<std::string> SentLines(const std::vector<LinkCall>& calls,
                                   SentTo which = SentTo::RoomAndPlayers);

}  // namespace testing_support
