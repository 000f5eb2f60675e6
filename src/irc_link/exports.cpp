// The six C functions of the plug-in, each forwarding to the one IRC link of the process.
#include <memory>

#include "irc_link/irc_link.h"
#include "wadapi/wadapi.h"

namespace {

irc::IrcLink& Link() {
  // Never destroyed: the host may call KillDDE from its own exit path after static destruction
  // has begun, and the link's thread is stopped by KillDDE anyway.
  static auto* link = new irc::IrcLink();
  return *link;
}

}  // namespace

extern "C" {

void InitDDE(const char* title, LinkStatusProc onStatus, LinkEventProc onEvent,
             LinkTextProc onText) {
  Link().InitDDE(title, onStatus, onEvent, onText);
}

void DapiRegister(const char* title) { Link().DapiRegister(title); }

void DapiCommunicate(const char* title, int32_t mode, const char* target, const char* text) {
  Link().DapiCommunicate(title, mode, target, text);
}

void DapiGetAllText(const char* title) { Link().DapiGetAllText(title); }

void DapiUnregister(const char* title) { Link().DapiUnregister(title); }

void KillDDE() { Link().KillDDE(); }

}  // extern "C"
