/*
 * Pairs the link's setup with a teardown in reverse order; Relink announces last, since its line
 * travels over the reopened link.
 */
#include "link/link_session.h"

#include "link/link_calls.h"
#include "link/senders.h"

namespace hostlink {

void OpenLink(core::HostConsole& host) {
  CallInitDDE(host);
  CallDapiRegister(host);
}

void CloseLink(core::HostConsole& host) {
  CallDapiUnregister(host);
  CallKillDDE(host);
}

void Relink(core::HostConsole& host) {
  CloseLink(host);
  OpenLink(host);
  SayToRoom(host, "(Crash Protection) Focus Reset.");
}

}  // namespace hostlink
