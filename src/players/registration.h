// Players join from their "Register me!" requests; deleting a player blocks the name.
#pragma once

#include "core/host_console.h"

namespace players {

// Registers every new requester found in the transcript WAList.
void CollectRegistrations(core::HostConsole& host);
void DeleteAPlayer(core::HostConsole& host);    // "Delete A Player"
void UnblockSelected(core::HostConsole& host);  // "Unblock Selected"
void UnblockAll(core::HostConsole& host);       // "Unblock All"

}  // namespace players
