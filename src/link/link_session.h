// Opening, closing and re-opening the chat link.
#pragma once

#include "core/host_console.h"

namespace hostlink {

void OpenLink(core::HostConsole& host);   // InitDDE, then DapiRegister
void CloseLink(core::HostConsole& host);  // DapiUnregister, then KillDDE
// "Re-link Hoster && MW": close, open, then tell the room.
void Relink(core::HostConsole& host);

}  // namespace hostlink
