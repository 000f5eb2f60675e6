#include "store/payout_settings.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "link/machine_messages.h"
#include "link/senders.h"
#include "store/data_folder_lock.h"
#include "store/ini_file.h"

namespace store {
namespace {

constexpr std::string_view kPayoutSection = "Payout";

core::FileAt SettingsFile(const core::HostConsole& host) {
  return host.ports.folders.data.File(kSettingsFileName);
}

// A stored multiplier moves its slider only when it is a number that rounds (half to even) to
// a position within the slider's range; anything else leaves the slider where it is.
void LoadMultiplier(core::HostConsole& host, std::string_view slider, const std::string& text) {
  const auto value = core::ReadNumber(text);
  if (!value) return;
  const double position = std::nearbyint(*value);
  if (position < -1e9 || position > 1e9) return;
  host.SetSlider(slider, static_cast<int>(position));
}

}  // namespace

void SavePayouts(core::HostConsole& host) {
  std::array<std::string, core::kStoredPayoutCount> keys;
  std::vector<IniEntry> entries;
  entries.reserve(core::kStoredPayoutCount + 3);
  for (std::size_t i = 0; i < core::kStoredPayoutCount; ++i) {
    keys[i] = std::to_string(i);
    entries.push_back({kPayoutSection, keys[i], host.PayAmmt[i]});
  }
  const std::string wilds = core::WholeToText(host.HScroll3().value);
  const std::string devil = core::WholeToText(host.HScroll2().value);
  entries.push_back({"Rounds", "Total", host.RoundBox[1]});
  entries.push_back({"Wilds", "Multiplier", wilds});
  entries.push_back({"Devil", "Multiplier", devil});
  TellWhereTheDataFolderIs(host);
  const std::string error = INIwriteAll(SettingsFile(host), entries);
  if (!error.empty()) {
    host.ports.messages.ShowMessage("The settings were not saved: " + error);
    return;
  }
  host.ports.messages.ShowMessage("Payouts, Rounds, and Machine Settings saved to " +
                                  std::string(kSettingsFileName));
}

void LoadPayouts(core::HostConsole& host) {
  TellWhereTheDataFolderIs(host);
  const IniReader settings(SettingsFile(host));
  // A file without a payout entry is not a settings file that could serve: loading it would empty
  // the whole table.
  if (const std::string unusable = settings.Unusable("settings file", kPayoutSection);
      !unusable.empty()) {
    const bool missing = settings.Result() != IniReader::Outcome::Failed;
    host.ports.messages.ShowMessage("Nothing was loaded: " + unusable +
                                    (missing ? ". \"[ Save ]\" writes one." : "."));
    return;
  }
  ApplySettings(host, settings);
  host.ports.messages.ShowMessage("Loaded Payouts, Rounds, and Machine Settings");
}

void ApplySettings(core::HostConsole& host, const IniReader& settings) {
  for (std::size_t i = 0; i < core::kStoredPayoutCount; ++i) {
    host.PayAmmt[i] = settings.Read(kPayoutSection, std::to_string(i));
  }
  host.RoundBox[1] = settings.Read("Rounds", "Total");
  LoadMultiplier(host, core::ctl::kWildSlider.text, settings.Read("Wilds", "Multiplier"));
  LoadMultiplier(host, core::ctl::kDevilSlider.text, settings.Read("Devil", "Multiplier"));
}

void SayPayouts(core::HostConsole& host) {
  hostlink::SayToRoom(host, hostlink::BuildPayoutsMessage(host.PayAmmt));
}

}  // namespace store
