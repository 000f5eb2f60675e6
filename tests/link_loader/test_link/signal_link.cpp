// A chat link that sends its own process a signal inside a chosen DapiCommunicate, as an operator
// pressing Ctrl-C or a system shutting down in the middle of a paced command would: set
// SPINVANE_TEST_SIGNAL to "SIGNAL@CALL", for example "15@4" for SIGTERM in the fourth send.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wadapi/wadapi.h"

namespace {

LinkStatusProc onStatus = nullptr;
LinkTextProc onText = nullptr;
int sends = 0;

}  // namespace

extern "C" {

void InitDDE(const char* /*title*/, LinkStatusProc statusProc, LinkEventProc /*eventProc*/,
             LinkTextProc textProc) {
  onStatus = statusProc;
  onText = textProc;
}

void DapiRegister(const char* /*title*/) {}

void DapiCommunicate(const char* /*title*/, int32_t /*mode*/, const char* /*target*/,
                     const char* /*text*/) {
  const char* plan = std::getenv("SPINVANE_TEST_SIGNAL");
  if (plan != nullptr) {
    const std::string text = plan;
    const auto at = text.find('@');
    if (at != std::string::npos && std::stoi(text.substr(at + 1)) == ++sends) {
      std::raise(std::stoi(text.substr(0, at)));
    }
  }
  if (onStatus != nullptr) onStatus("0");
}

void DapiGetAllText(const char* /*title*/) {
  if (onText != nullptr) onText("ESP from Ann: Register me!\r\nESP from Bob: Register me!\r\n");
}

void DapiUnregister(const char* /*title*/) {}

void KillDDE() {
  onStatus = nullptr;
  onText = nullptr;
}

}  // extern "C"
