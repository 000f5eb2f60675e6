/*
 * Carries the payout table, the round total and two slider positions between the host and an INI
 * settings file, and speaks the payouts to the room. Saving hands one batch of entries to a single
 * write. Loading collects the values in a StoredSettings first, so the host stays untouched when
 * the file is refused.
 */
#include "store/payout_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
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

// The range test comes before the cast, since casting a double that int cannot hold is undefined;
// written as a negation, it also turns away NaN. With a range of 0 to 10, "2.5" gives 2 and "10.6"
// rounds to 11 and gives none.
std::optional<int> SliderPosition(const std::string& text, const core::Slider& slider) {
  const auto value = core::ReadNumber(text);
  if (!value) return std::nullopt;
  const double position = std::nearbyint(*value);
  if (!(position >= slider.min && position <= slider.max)) return std::nullopt;
  return static_cast<int>(position);
}

// Payouts and the total are overwritten even by empty texts, while a slider without a stored
// position keeps its own.
void ApplySettings(core::HostConsole& host, const IniReader& settings) {
  StoredSettings stored = ReadSettings(settings);
  std::move(stored.payouts.begin(), stored.payouts.end(), host.PayAmmt.begin());
  host.RoundBox[1] = std::move(stored.roundTotal);
  if (stored.wild) host.SetSlider(core::ctl::kWildSlider.text, *stored.wild);
  if (stored.devil) host.SetSlider(core::ctl::kDevilSlider.text, *stored.devil);
}

}  // namespace

void SavePayouts(core::HostConsole& host) {
  // Keeps the key texts alive until the write, in case an entry only views them.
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
    // True for every outcome but Failed, so also for a file that was read but has no payout entry.
    const bool missing = settings.Result() != IniReader::Outcome::Failed;
    host.ports.messages.ShowMessage("Nothing was loaded: " + unusable +
                                    (missing ? ". \"[ Save ]\" writes one." : "."));
    return;
  }
  ApplySettings(host, settings);
  host.ports.messages.ShowMessage("Loaded Payouts, Rounds, and Machine Settings");
}

// Sections and keys must match those SavePayouts writes, as a mismatch reads as empty without an
// error.
StoredSettings ReadSettings(const IniReader& settings) {
  StoredSettings stored;
  for (std::size_t i = 0; i < core::kStoredPayoutCount; ++i) {
    stored.payouts[i] = settings.Read(kPayoutSection, std::to_string(i));
  }
  stored.roundTotal = settings.Read("Rounds", "Total");
  stored.wild = SliderPosition(settings.Read("Wilds", "Multiplier"), core::kWildSliderStart);
  stored.devil = SliderPosition(settings.Read("Devil", "Multiplier"), core::kDevilSliderStart);
  return stored;
}

// Speaks the live table, whether or not it was saved.
void SayPayouts(core::HostConsole& host) {
  hostlink::SayToRoom(host, hostlink::BuildPayoutsMessage(host.PayAmmt));
}

}  // namespace store
