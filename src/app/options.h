// The program's command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct Options {
  bool console = false;  // --console: the terminal console, display or not
  bool window = false;   // --window: the window even when standard input is a script
  std::string link = "sim";
  std::string dataDir;
  // --scratch-in-data-folder: temp.tmp in the data folder, not the current one (the menu entry's
  // current folder is the home folder, which the host must not litter).
  bool scratchInDataFolder = false;
  std::optional<std::int64_t> seed;
  bool fast = false;
  std::string trace;
  std::string avatar = "Keeper";
  int players = 8;
  std::size_t scrollback = 1000;
  double busyRate = 0.01;
  // --board: ADDR:PORT, or "off"; empty for the front-end's own default.
  std::string board;
  std::size_t boardViewers = 1000;  // --board-viewers: served at once, past them 503
};

// "spinvane odds": the odds table of a settings file, or of the start values.
struct OddsOptions {
  std::string dataDir;
  std::string settings;  // a settings file as "[ Save ]" writes it
  bool defaults = false;
  std::optional<int> mode;
  std::optional<int> wild;
  std::optional<int> devil;
  std::optional<std::int64_t> score;
  bool json = false;
};

// "spinvane history": the tournament's history of a data folder, as a table or CSV.
struct HistoryOptions {
  std::string dataDir;
  bool csv = false;
};

// What the command line asks for: a run with these options, the odds, the history, or an exit with
// this status after the text (help, the version, or why the options are unusable) has been written.
struct Exit {
  int status;
};
std::variant<Options, OddsOptions, HistoryOptions, Exit> ParseOptions(int argc, char** argv);

}  // namespace app
