// A tiny chat window behind the six C functions, for loading through dlopen in tests.
#include <cstdint>
#include <string>

#include "wadapi/wadapi.h"

namespace {

std::string window;
LinkStatusProc onStatus = nullptr;
LinkTextProc onText = nullptr;

void Report(const char* status) {
  if (onStatus != nullptr) onStatus(status);
}

}  // namespace

extern "C" {

void InitDDE(const char* /*title*/, LinkStatusProc statusProc, LinkEventProc /*eventProc*/,
             LinkTextProc textProc) {
  window.clear();  // each link opens on an empty window
  onStatus = statusProc;
  onText = textProc;
}

void DapiRegister(const char* /*title*/) {}

// "busy please" is refused with status 6, so tests can see a status other than success.
void DapiCommunicate(const char* /*title*/, int32_t mode, const char* /*target*/,
                     const char* text) {
  const std::string line = text;
  if (line == "busy please") {
    Report("6");
    return;
  }
  if (mode == wadapi::kSpeak) window += "Tester: " + line + "\r\n";
  Report("0");
}

void DapiGetAllText(const char* /*title*/) {
  if (onText != nullptr) onText(window.c_str());
}

void DapiUnregister(const char* /*title*/) {}

void KillDDE() {
  onStatus = nullptr;
  onText = nullptr;
}

}  // extern "C"
