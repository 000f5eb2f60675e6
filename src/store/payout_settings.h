// The payout settings file and the payout line spoken to the room.
#pragma once

#include <array>
#include <optional>
#include <string>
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
struct StoredSettings {
  std::array<std::string, core::kStoredPayoutCount> payouts;  // PayAmmt(0)..PayAmmt(18)
  std::string roundTotal;
  // The slider positions that the stored multipliers name: a number that rounds (half to even)
  // to a position within the slider's range; none where the slider stays as it is.
  std::optional<int> wild;
  std::optional<int> devil;
};
StoredSettings ReadSettings(const IniReader& settings);

}  // namespace store
