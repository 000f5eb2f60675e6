/*
 * Turns the command line into one of four results: the host's options, an odds request, a history
 * request, or an exit status once the help, version or error text is printed. The Add functions
 * bind CLI11 options to the fields of structs that ParseOptions holds, so the parse fills them
 * directly, and the subcommand seen then decides which struct is returned. Ranges and clashing
 * options are refused during the parse with status 2. Link names, addresses and paths pass through
 * as plain text for later code to judge.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <system_error>

namespace app {
namespace {

// Accepts plain decimal whole numbers in the 64-bit range only: no hex, no silent clamping.
const CLI::Validator kDecimalWhole(
    [](std::string& text) -> std::string {
      std::int64_t value = 0;
      const char* end = text.data() + text.size();
      const auto [stop, error] = std::from_chars(text.data(), end, value);
      // All of the text must be used up: "12abc" reads as 12 but stops at the "a", and "0x10"
      // reads as 0 and stops at the "x", so both are refused. 9223372036854775808 is one past the
      // range and sets the error instead.
      if (text.empty() || error != std::errc() || stop != end) {
        return "'" + text +
               "' is not a whole number from -9223372036854775808 to "
               "9223372036854775807";
      }
      // To CLI11 an empty result means that the value is accepted; any other text is the error
      // message.
      return {};
    },
    "WHOLE");

// What --help shows after the options: how the options go together, and what the exit status
// says.
constexpr const char* kExamples = R"(
Chat links (--link):
  sim             a simulated room of --players players with their slot machines
  script          a chat window that the console's chat actions write
  irc             an IRC channel: SPINVANE_IRC=ircs://NICK@HOST:PORT/CHANNEL
  lib:PATH        a shared library that exports the six chat link functions

Data folder: --data-dir, else the program's own folder in its build tree, else
$XDG_DATA_HOME/spinvane (~/.local/share/spinvane). One host at a time holds it.

Examples:
  spinvane                        the window, or the console without a display
  spinvane --console --players 20 the console, on a simulated room of 20 players
  spinvane --fast --seed 9 --data-dir /tmp/demo < examples/tournament.txt
                                  a script at once, the same draws each run
  spinvane --board 0.0.0.0:8337   the scoreboard open to the network
  spinvane --link script --fast --trace - < script.txt
                                  scripted chat, the trace on standard output
  SPINVANE_IRC=ircs://Keeper@irc.example.net:6697/slots spinvane --link irc
                                  host in an IRC channel
  spinvane odds --defaults        the odds of one round for the start values
  spinvane history --csv > h.csv  every round of every tournament, as CSV

Exit status: 0 after a normal shut-down; 1 when a script had a refused action or
the trace or output could not be written; 2 for unusable options, a link that
cannot be opened or a data folder held by another host; 129, 130, 143 after
SIGHUP, SIGINT, SIGTERM.)";

constexpr const char* kOddsExamples = R"(
Examples:
  spinvane odds                   the odds for the data folder's settings
  spinvane odds --settings vantorSettings.ini --mode 2 --score 250
                                  that file's, in mode 2, for a player at 250
  spinvane odds --defaults --json the start values' odds, as the trace has them)";

constexpr const char* kHistoryExamples = R"(
Examples:
  spinvane history                the rounds of the data folder's tournaments
  spinvane history --csv --data-dir /tmp/spinvane-demo > history.csv)";

// The groups that --help lists the options in.
constexpr const char* kFrontEnd = "Front-end";
constexpr const char* kLink = "Chat link";
constexpr const char* kData = "Data";
constexpr const char* kTesting = "Testing";
constexpr const char* kSettings = "Settings to read";
constexpr const char* kOverrides = "Overrides";

// The host's own options, in the groups --help shows.
void AddHostOptions(CLI::App& cli, Options& options) {
  // Kept so that --window can exclude it: giving both flags is a parse error. With neither, both
  // fields stay false and the choice is left to UseWindow.
  auto* console =
      cli.add_flag("--console", options.console, "the terminal console (default without a display)")
          ->group(kFrontEnd);
  cli.add_flag("--window", options.window, "the window (default with a display)")
      ->excludes(console)
      ->group(kFrontEnd);
  // The text is not checked against the list here; a link that cannot be made is reported when the
  // front-end sets it up. capture_default_str copies the field's present value into the help, so
  // the defaults shown come from the initialisers in Options.
  cli.add_option("--link", options.link, "the chat link (the links are below)")
      ->type_name("sim|script|irc|lib:PATH")
      ->capture_default_str()
      ->group(kLink);
  cli.add_option("--avatar", options.avatar, "the operator's avatar in the sim and script links")
      ->type_name("NAME")
      ->capture_default_str()
      ->group(kLink);
  // CLI::Range includes both ends, so 0 players is accepted.
  cli.add_option("--players", options.players, "simulated players in the sim link")
      ->check(CLI::Range(0, 100000))
      ->capture_default_str()
      ->group(kLink);
  cli.add_option("--scrollback", options.scrollback, "lines the sim link's chat window keeps")
      ->check(CLI::Range(std::size_t{1}, std::size_t{10000000}))
      ->capture_default_str()
      ->group(kLink);
  // The limits have to be doubles: CLI::Range reads the text as the type of its limits, so
  // whole-number limits would refuse 0.5.
  cli.add_option("--busy-rate", options.busyRate, "chance that the sim link reports busy")
      ->check(CLI::Range(0.0, 1.0))
      ->capture_default_str()
      ->group(kLink);
  // No default is captured for the help, because the empty field stands for a choice made later,
  // not for an address.
  cli.add_option("--board", options.board, "the scoreboard (on for a person, off for a script)")
      ->type_name("ADDR:PORT|off")
      ->group(kFrontEnd);
  cli.add_option("--board-viewers", options.boardViewers, "viewers the scoreboard serves at once")
      ->check(CLI::Range(std::size_t{1}, std::size_t{100000}))
      ->capture_default_str()
      ->group(kFrontEnd);
  cli.add_option("--data-dir", options.dataDir, "folder of the settings and recovery files")
      ->type_name("DIR")
      ->group(kData);
  cli.add_flag("--scratch-in-data-folder", options.scratchInDataFolder,
               "temp.tmp in the data folder, not the current one")
      ->group(kData);
  // The field is optional, so a run without --seed stays distinct from one with --seed 0.
  cli.add_option("--seed", options.seed, "the same draws each run, from this whole number")
      ->check(kDecimalWhole)
      ->type_name("N")
      ->group(kTesting);
  cli.add_flag("--fast", options.fast, "every wait is traced but takes no time")->group(kTesting);
  cli.add_option("--trace", options.trace, "the trace, JSON Lines (- for standard output)")
      ->type_name("FILE")
      ->group(kTesting);
}

// "spinvane odds" and its options.
CLI::App* AddOddsCommand(CLI::App& cli, OddsOptions& odds) {
  // The parent app owns the subcommand, so the pointer returned is valid only as long as cli
  // lives.
  CLI::App* oddsCommand =
      cli.add_subcommand("odds", "the exact odds of one round for a settings file");
  // A subcommand inherits its parent's footer when it is added; this replaces the host's long one
  // in the help of "odds".
  oddsCommand->footer(kOddsExamples);
  auto* settingsFile =
      oddsCommand
          ->add_option("--settings", odds.settings, "a settings file as \"[ Save ]\" writes it")
          ->type_name("FILE")
          ->group(kSettings);
  auto* defaults = oddsCommand->add_flag("--defaults", odds.defaults, "the built-in start values")
                       ->group(kSettings);
  // Together with the exclusion below, this makes the three sources of settings exclude each other
  // in pairs, so RunOdds never has to choose between two that were given. With none of them, the
  // data folder is looked up as for an empty --data-dir.
  oddsCommand
      ->add_option("--data-dir", odds.dataDir, "the data folder whose settings to use (default)")
      ->type_name("DIR")
      ->excludes(settingsFile)
      ->excludes(defaults)
      ->group(kSettings);
  settingsFile->excludes(defaults);
  // The overrides bind to optional fields: one left out stays empty, and RunOdds then leaves the
  // value it already has.
  oddsCommand->add_option("--mode", odds.mode, "game mode 0, 1 or 2")
      ->check(CLI::Range(0, 2))
      ->group(kOverrides);
  oddsCommand->add_option("--wild", odds.wild, "wild multiplier 1-14")
      ->check(CLI::Range(1, 14))
      ->group(kOverrides);
  // Unlike the wild multiplier, which starts at 1, this one may be 0.
  oddsCommand->add_option("--devil", odds.devil, "devil multiplier 0-9")
      ->check(CLI::Range(0, 9))
      ->group(kOverrides);
  // Negative scores pass the check too; only the 64-bit range limits them.
  oddsCommand->add_option("--score", odds.score, "the player's score (default: the Start Point)")
      ->check(kDecimalWhole)
      ->group(kOverrides);
  oddsCommand->add_flag("--json", odds.json, "the odds as the console's trace writes them")
      ->group(kOverrides);
  return oddsCommand;
}

// "spinvane history" and its options.
CLI::App* AddHistoryCommand(CLI::App& cli, HistoryOptions& history) {
  CLI::App* historyCommand =
      cli.add_subcommand("history", "the scores and results of every round so far");
  historyCommand->footer(kHistoryExamples);
  // Written after "history", the option fills this struct's own field and not the one in the
  // host's Options.
  historyCommand->add_option("--data-dir", history.dataDir, "the data folder (default: the host's)")
      ->type_name("DIR");
  historyCommand->add_flag("--csv", history.csv, "CSV (RFC 4180) instead of a table");
  return historyCommand;
}

}  // namespace

std::variant<Options, OddsOptions, HistoryOptions, Exit> ParseOptions(int argc, char** argv) {
  // The options hold references to these structs, so all three must outlive the parse.
  Options options;
  OddsOptions odds;
  HistoryOptions history;
  CLI::App cli{"Spinvane Hoster: hosts a three-reel slot tournament in a chat room.", "spinvane"};
  // The two literals are joined at compile time, so SPINVANE_VERSION must expand to a string
  // literal.
  cli.set_version_flag("--version", "spinvane " SPINVANE_VERSION);
  cli.footer(kExamples);
  AddHostOptions(cli, options);
  CLI::App* oddsCommand = AddOddsCommand(cli, odds);
  CLI::App* historyCommand = AddHistoryCommand(cli, history);
  try {
    // Help and version requests leave the parse as exceptions too. Both types derive from
    // ParseError, so their handlers must come before its handler, or --help would be reported as
    // an error with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // When a subcommand was given, CLI11 returns that subcommand's help, so "spinvane odds --help"
    // lists the odds options.
    std::cout << cli.help();
    return Exit{0};
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << '\n';
    return Exit{0};
  } catch (const CLI::ParseError& error) {
    // The hint names the subcommand in use: "spinvane odds --mode 7" fails the range check and
    // ends with "(try spinvane odds --help)".
    std::cerr << "spinvane: " << error.what() << " (try spinvane "
              << (oddsCommand->parsed()      ? "odds "
                  : historyCommand->parsed() ? "history "
                                             : "")
              << "--help)\n";
    return Exit{2};
  }
  // A subcommand takes precedence over the host's options, which are then dropped. The struct
  // returned also sets the variant's alternative, by which main picks what to run.
  if (oddsCommand->parsed()) return odds;
  if (historyCommand->parsed()) return history;
  return options;
}

}  // namespace app
