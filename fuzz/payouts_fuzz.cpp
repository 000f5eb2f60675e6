// "[ Load ]" over any bytes in the settings file. A file that cannot be read or holds no payout
// entry changes nothing; otherwise every field takes the file's text, each slider a position within
// its range with its readout beside it, a round still plays and scores on what was loaded, and
// "[ Save ]" then writes a file that reads back exactly, from the file and through a second load.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/payout_table.h"
#include "fakes/files.h"
#include "fuzz_host.h"
#include "round_steps.h"
#include "store/ini_file.h"
#include "store/payout_settings.h"

namespace {

using fuzzing::Require;

// Everything that "[ Load ]" may change.
struct Settings {
  std::array<std::string, core::kStoredPayoutCount> payouts;
  std::string rounds;
  int wild = 0;
  int devil = 0;
  bool operator==(const Settings&) const = default;
};

// Takes a copy, so a later load, round or save on the host leaves an earlier snapshot as it was.
Settings Current(const core::HostConsole& host) {
  Settings settings;
  for (std::size_t i = 0; i < settings.payouts.size(); ++i) settings.payouts[i] = host.PayAmmt[i];
  settings.rounds = host.RoundBox[1];
  // The wild value sits on HScroll3 and the devil value on HScroll2; CheckSliders pairs the
  // readouts the same way.
  settings.wild = host.HScroll3().value;
  settings.devil = host.HScroll2().value;
  return settings;
}

void CheckSliders(const core::HostConsole& host) {
  for (const core::Slider* slider : {&host.HScroll2(), &host.HScroll3()}) {
    Require(slider->value >= slider->min && slider->value <= slider->max,
            "a slider stands within its range");
  }
  Require(host.WildLbl() == core::WholeToText(host.HScroll3().value) &&
              host.DevilLbl() == core::WholeToText(host.HScroll2().value),
          "each readout shows its slider");
}

// The texts may lose control characters at their end, as ReadsBack allows, but the slider
// positions must match exactly. The saved text goes first because ReadsBack is not symmetric.
void CheckLoadedAsSaved(const Settings& loaded, const Settings& saved) {
  for (std::size_t i = 0; i < saved.payouts.size(); ++i) {
    Require(fuzzing::ReadsBack(saved.payouts[i], loaded.payouts[i]), "a saved payout reads back");
  }
  Require(fuzzing::ReadsBack(saved.rounds, loaded.rounds), "the saved round total reads back");
  Require(loaded.wild == saved.wild && loaded.devil == saved.devil, "the saved sliders read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FuzzHost fuzz;
  core::HostConsole& host = fuzz.host;
  const std::filesystem::path path = host.ports.folders.data.Named() / store::kSettingsFileName;
  testing_support::WriteBytes(path, fuzzing::AsText(data, size));

  // The snapshot and the separate reading of the file both come before the load, so they show the
  // state and the bytes that the load starts from.
  const Settings before = Current(host);
  const store::IniReader file(path);
  store::LoadPayouts(host);
  // The count runs from the host's construction, so this also requires that startup showed no box.
  Require(fuzz.messages.boxes.size() == 1, "a load always tells the operator how it went");
  if (file.Result() != store::IniReader::Outcome::Read || !file.Holds("Payout")) {
    Require(Current(host) == before, "a file that gives nothing changes nothing");
  } else {
    // Both sides come from the same file bytes, so they must be equal outright, with no allowance
    // for stripped ends.
    for (std::size_t i = 0; i < core::kStoredPayoutCount; ++i) {
      Require(host.PayAmmt[i] == file.Read("Payout", std::to_string(i)),
              "each payout field takes the file's text");
    }
    Require(host.RoundBox[1] == file.Read("Rounds", "Total"),
            "the round total takes the file's text");
  }
  CheckSliders(host);

  // The payouts may now be any text, numeric or not. The round checks no amounts, only that play
  // and scoring finish and leave the lists aligned.
  fuzzing::RegisterAndSendFirstSpins(fuzz);
  fuzzing::FinishRound(fuzz);
  store::SayPayouts(host);
  Require(fuzzing::RosterListsAligned(host), "the lists stand beside the roster");

  // Taken after the round and just before the save, so it holds what the save is given even if
  // play changed a setting.
  const Settings saved = Current(host);
  store::SavePayouts(host);
  const store::IniReader written(path);
  // Starting from a copy of the saved settings makes the slider comparison in CheckLoadedAsSaved
  // hold by itself here; the sliders in the file are checked as text just below.
  Settings fromFile = saved;
  for (std::size_t i = 0; i < core::kStoredPayoutCount; ++i) {
    fromFile.payouts[i] = written.Read("Payout", std::to_string(i));
  }
  fromFile.rounds = written.Read("Rounds", "Total");
  Require(written.Read("Wilds", "Multiplier") == core::WholeToText(saved.wild) &&
              written.Read("Devil", "Multiplier") == core::WholeToText(saved.devil),
          "the sliders are saved as whole numbers");
  CheckLoadedAsSaved(fromFile, saved);

  // Every setting is overwritten before the second load, so a load that skipped a field would
  // leave the wrong value to be found.
  for (std::size_t i = 0; i < core::kStoredPayoutCount; ++i) host.PayAmmt[i] = "changed";
  host.RoundBox[1] = "changed";
  // Each slider is set to a value other than the saved one: a saved wild of 1 becomes 2 and any
  // other becomes 1; a saved devil of 0 becomes 1 and any other becomes 0.
  host.SetSlider(core::ctl::kWildSlider.text, saved.wild == 1 ? 2 : 1);
  host.SetSlider(core::ctl::kDevilSlider.text, saved.devil == 0 ? 1 : 0);
  store::LoadPayouts(host);
  CheckLoadedAsSaved(Current(host), saved);
  // The readouts must have followed the sliders back from those changed positions.
  CheckSliders(host);
  return 0;
}
