// The payout settings file and the payout line spoken to the room.
#pragma once

#include <string_view>

#include "core/host_console.h"
#include "store/ini_file.h"

namespace store {

inline constexpr std::string_view kSettingsFileName = "vantorSettings.ini";

void SavePayouts(core::HostConsole& host);  // "[ Save ]"
void LoadPayouts(core::HostConsole& host);  // "[ Load ]"
void SayPayouts(core::HostConsole& host);   // "Send Payouts Now"

// What "[ Load ]" takes from a settings file that could be read: the payouts, the round total and
// the multipliers, a missing key emptying its field.
void ApplySettings(core::HostConsole& host, const IniReader& settings);

}  // namespace store
