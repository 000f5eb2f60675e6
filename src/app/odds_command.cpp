#include "app/odds_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>

#include "app/data_folder.h"
#include "console/odds_json.h"
#include "console/visible_text.h"
#include "core/game_modes.h"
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

std::string Cell(double chance) {
  char text[32];
  std::snprintf(text, sizeof text, "%13.6f%%", 100 * chance);
  return text;
}

std::string Row(const std::string& label, double never, double all, double best) {
  std::string row = label;
  row.resize(16, ' ');
  return row + Cell(never) + Cell(all) + Cell(best) + "\n";
}

void PrintTable(const game::RoundOdds& odds) {
  std::string table = "The odds of one round in mode \"" +
                      std::string(core::kModeCaptions[static_cast<std::size_t>(odds.mode)]) +
                      "\", wild x" + std::to_string(odds.wild) + ", devil x" +
                      std::to_string(odds.devil) + ", for a player at " +
                      std::to_string(odds.score) + ":\n";
  char header[96];
  std::snprintf(header, sizeof header, "%-16s%14s%14s%14s\n", "", "holds none", "holds all",
                "holds best");
  table += header;
  table += Row("devil", odds.never.devil, odds.all.devil, odds.best.devil);
  for (std::size_t row = 0; row < odds.never.triple.size(); ++row) {
    table += Row("triple " + std::string(core::kPayoutLabelCaptions[row]), odds.never.triple[row],
                 odds.all.triple[row], odds.best.triple[row]);
  }
  table += Row("doubles", odds.never.doubles, odds.all.doubles, odds.best.doubles);
  table += Row("singles", odds.never.singles, odds.all.singles, odds.best.singles);
  table += Row("loss", odds.never.loss, odds.all.loss, odds.best.loss);
  char change[96];
  std::snprintf(change, sizeof change, "%-16s%+14.4f%+14.4f%+14.4f\n", "score change",
                odds.never.ev, odds.all.ev, odds.best.ev);
  std::cout << table << change
            << "(\"holds best\" holds, after each first spin, the reels that give the highest "
               "expected score; the score change is the expected one over many rounds)\n";
}

}  // namespace

int RunOdds(const OddsOptions& options) {
  game::OddsSettings odds;  // the start values, unless a settings file is read
  if (!options.defaults) {
    std::filesystem::path file = options.settings;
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
    std::move(stored.payouts.begin(), stored.payouts.end(), odds.payouts.begin());
    if (stored.wild) odds.multipliers.wild = *stored.wild;
    if (stored.devil) odds.multipliers.devil = *stored.devil;
  }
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
    PrintTable(std::get<game::RoundOdds>(computed));
  }
  return 0;
}

}  // namespace app
