// The payout settings file and the payout line spoken to the room.
#pragma once

#include <string_view>

#include "core/host_console.h"

namespace store {

inline constexpr std::string_view kSettingsFileName = "vantorSettings.ini";

void SavePayouts(core::HostConsole& host);  // "[ Save ]"
void LoadPayouts(core::HostConsole& host);  // "[ Load ]"
void SayPayouts(core::HostConsole& host);   // "Send Payouts Now"

}  // namespace store
