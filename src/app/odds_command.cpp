/*
 * Settles the settings of one round in layers and prints the odds computed from them: the start
 * values, then a settings file unless defaults are asked for, then the command line's overrides.
 * The score comes last, since without --score it is read from the Start Point text that those
 * layers leave. Every failure returns 2 through Unusable, before anything is written to standard
 * output.
 */
#include "app/odds_command.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <variant>

#include "app/data_folder.h"
#include "console/odds_json.h"
#include "console/odds_table.h"
#include "console/visible_text.h"
#include "core/numbers.h"
#include "core/payout_table.h"
#include "game/odds.h"
#include "store/payout_settings.h"

namespace app {
namespace {

// The one line that says why there are no odds; a settings file's text is shown escaped.
int Unusable(const std::string& why) {
  std::cerr << "spinvane: " << console::VisibleText(why) << '\n';
  return 2;
}

}  // namespace

int RunOdds(const OddsOptions& options) {
  game::OddsSettings odds;  // the start values, unless a settings file is read
  if (!options.defaults) {
    std::filesystem::path file = options.settings;
    // A file named with --settings needs no data folder, so one is looked for only when no file is
    // given.
    if (file.empty()) {
      const auto folder = ChooseDataFolder(options.dataDir);
      if (!folder) return Unusable("no data folder: set HOME or XDG_DATA_HOME, or use --data-dir");
      file = *folder / store::kSettingsFileName;
    }
    const store::IniReader settings(file);
    if (const std::string unusable = settings.Unusable("settings file"); !unusable.empty()) {
      return Unusable(unusable + " (--defaults uses the start values)");
    }
    store::StoredSettings stored = store::ReadSettings(settings);
    // Overwrites from the front without a bounds check: odds.payouts must be at least as long as
    // stored.payouts.
    std::move(stored.payouts.begin(), stored.payouts.end(), odds.payouts.begin());
    // A multiplier that the file does not supply keeps its start value.
    if (stored.wild) odds.multipliers.wild = *stored.wild;
    if (stored.devil) odds.multipliers.devil = *stored.devil;
  }
  // Applied after the file so that they win: a stored wild of 5 with --wild 3 gives 3. The mode is
  // not taken from the file, so without --mode it keeps its start value.
  if (options.mode) odds.mode = *options.mode;
  if (options.wild) odds.multipliers.wild = *options.wild;
  if (options.devil) odds.multipliers.devil = *options.devil;
  const std::string& startPoint = odds.payouts[core::kStartPointField];
  if (options.score) {
    odds.score = *options.score;
  } else if (const auto number = core::ReadNumber(startPoint)) {
    odds.score = core::RoundDown(*number);
  } else {
    return Unusable("the Start Point \"" + startPoint + "\" is not a number: give --score");
  }
  const auto computed = game::ComputeOdds(odds);
  if (const auto* notANumber = std::get_if<std::string>(&computed)) return Unusable(*notANumber);
  if (options.json) {
    std::cout << console::OddsToJson(std::get<game::RoundOdds>(computed)).dump() << '\n';
  } else {
    std::cout << console::OddsTable(std::get<game::RoundOdds>(computed));
  }
  return 0;
}

}  // namespace app
