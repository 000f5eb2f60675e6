// Every call of the host on the chat link library: reports it to the observer with the host's
// own texts, converts the texts, and routes the library's callbacks to this host while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/host_console.h"

namespace hostlink {

void CallInitDDE(core::HostConsole& host);
void CallDapiRegister(core::HostConsole& host);
// Returns whether the link reported a status during the call (LinkStatus holds it then).
bool CallDapiCommunicate(core::HostConsole& host, std::int32_t mode, std::string_view target,
                         std::string_view text);
void CallDapiGetAllText(core::HostConsole& host);
// The same; the chat text's bytes, as the library hands them over, also go to onBytes while they
// last, before the call returns.
void CallDapiGetAllText(core::HostConsole& host,
                        const std::function<void(std::string_view bytes)>& onBytes);
void CallDapiUnregister(core::HostConsole& host);
void CallKillDDE(core::HostConsole& host);

// The three callbacks handed to InitDDE. A link's notice (event "notice") is kept as the host's
// linkNotice and told to the observer; other events are ignored.
extern "C" void OnLinkStatus(const char* status);
extern "C" void OnLinkEvent(const char* a, std::int32_t value, const char* b);
extern "C" void OnChatText(const char* text);

}  // namespace hostlink
