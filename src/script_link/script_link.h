// A chat window driven by the operator's script: the console adds lines, sets the whole text
// and queues link statuses; the host's speech appears in the window as a chat client shows it.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "wadapi/wadapi.h"

namespace scriptlink {

class ScriptLink final : public wadapi::Library {
 public:
  // avatar: the operator's avatar name, 8-bit, shown before the host's own speech.
  explicit ScriptLink(std::string avatar);

  void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
               LinkTextProc onText) override;
  void DapiRegister(const char* title) override;
  void DapiCommunicate(const char* title, int32_t mode, const char* target,
                       const char* text) override;
  void DapiGetAllText(const char* title) override;
  void DapiUnregister(const char* title) override;
  void KillDDE() override;

  // The chat window gains the line, as someone typed it, followed by CR LF: a control character
  // in it shows as "?", so that it stays one line.
  void AppendLine(const std::string& line);
  // The chat window's whole text becomes text, byte for byte, for rehearsing exact transcripts.
  void SetText(std::string text);
  // The next DapiCommunicate reports status before it returns.
  void QueueStatus(std::string status);

  [[nodiscard]] const std::string& Text() const { return window_; }
  [[nodiscard]] bool IsOpen() const { return onStatus_ != nullptr; }
  [[nodiscard]] bool IsRegistered() const { return registered_; }

 private:
  void AddLine(std::string_view line);

  std::string avatar_;
  std::string window_;
  std::deque<std::string> statuses_;
  LinkStatusProc onStatus_ = nullptr;
  LinkTextProc onText_ = nullptr;
  bool registered_ = false;
};

}  // namespace scriptlink
