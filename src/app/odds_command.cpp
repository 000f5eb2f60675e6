#include "app/odds_command.h"

#include <cstdio>
#include <iostream>
#include <numeric>
#include <optional>
#include <string>

#include "app/data_folder.h"
#include "console/odds_json.h"
#include "core/host_console.h"
#include "core/numbers.h"
#include "core/window_panels.h"
#include "game/odds.h"
#include "store/payout_settings.h"

namespace app {
namespace {

// The odds need the payout table and the settings, not the world: a host with ports that do
// nothing holds them.
class NoLink final : public wadapi::Library {
 public:
  void InitDDE(const char*, LinkStatusProc, LinkEventProc, LinkTextProc) override {}
  void DapiRegister(const char*) override {}
  void DapiCommunicate(const char*, int32_t, const char*, const char*) override {}
  void DapiGetAllText(const char*) override {}
  void DapiUnregister(const char*) override {}
  void KillDDE() override {}
};
class NoClock final : public core::Clock {
 public:
  void Sleep(int) override {}
  std::int64_t NowMs() override { return 0; }
  std::int64_t RealMs() override { return 0; }
  double SecondsSinceMidnight() override { return 0; }
};
class NoRandom final : public core::RandomSource {
 public:
  void Seed(double) override {}
  double Uniform() override { return 0; }
};
class NoOperator final : public core::Operator {
 public:
  void ShowMessage(const std::string&) override {}
};
class NoWindows final : public core::WindowSystem {
 public:
  void SetTopMost(bool) override {}
};

int Unusable(const std::string& why) {
  std::cerr << "spinvane: " << why << '\n';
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

void PrintTable(const core::HostConsole& host, const game::RoundOdds& odds) {
  std::string table = "The odds of one round in mode \"" +
                      host.controls[core::ctl::kMode[static_cast<std::size_t>(odds.mode)]].caption +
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
  NoLink link;
  NoClock clock;
  NoRandom random;
  NoOperator messages;
  NoWindows windows;
  core::HostConsole host(core::HostPorts{link, clock, random, messages, windows, {}});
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
    store::ApplySettings(host, settings);
  }
  if (options.mode) core::SelectMode(host, *options.mode);
  if (options.wild) host.SetSlider(core::ctl::kWildSlider.text, *options.wild);
  if (options.devil) host.SetSlider(core::ctl::kDevilSlider.text, *options.devil);
  std::int64_t score = 0;
  if (options.score) {
    score = *options.score;
  } else if (const auto startPoint = core::ReadNumber(host.PayAmmt[core::kStartPointField])) {
    score = core::RoundDown(*startPoint);
  } else {
    return Unusable("the Start Point \"" + host.PayAmmt[core::kStartPointField] +
                    "\" is not a number: give --score");
  }
  const game::RoundOdds odds = game::ComputeOdds(host, score);
  if (options.json) {
    std::cout << console::OddsToJson(odds).dump() << '\n';
  } else {
    PrintTable(host, odds);
  }
  return 0;
}

}  // namespace app
