/*
 * Turns the command line into one of three results: options for a run, options for the odds, or an
 * exit status once the text for it has been written. The parser is bound to the fields of two
 * local structs, so an option that is not given keeps the default set in its struct. Ranges and
 * options that exclude each other are checked during the parse, and a failure there ends in status
 * 2.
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
      // from_chars stops at the first character that does not fit, so "12x" leaves stop short of
      // end; a value past 64 bits sets error instead.
      const auto [stop, error] = std::from_chars(text.data(), end, value);
      if (text.empty() || error != std::errc() || stop != end) {
        return "'" + text +
               "' is not a whole number from -9223372036854775808 to "
               "9223372036854775807";
      }
      // To CLI11 an empty result means the text passed; any other text is the error message.
      return {};
    },
    "WHOLE");

}  // namespace

std::variant<Options, OddsOptions, Exit> ParseOptions(int argc, char** argv) {
  Options options;
  OddsOptions odds;
  CLI::App cli{"Spinvane Hoster: hosts a three-reel slot tournament in a chat room.", "spinvane"};
  cli.set_version_flag("--version", "spinvane " SPINVANE_VERSION);
  auto* console = cli.add_flag("--console", options.console,
                               "run the terminal console (the default without a display)");
  cli.add_flag("--window", options.window, "run the window (the default with a display)")
      ->excludes(console);
  cli.add_option("--link", options.link, "sim, script, irc or lib:PATH")->capture_default_str();
  cli.add_option("--data-dir", options.dataDir, "folder of the settings and recovery files");
  cli.add_option("--seed", options.seed, "seed the random generator with this whole number")
      ->check(kDecimalWhole);
  cli.add_flag("--fast", options.fast, "every wait is traced but takes no time");
  cli.add_option("--trace", options.trace, "write the trace to FILE (- for standard output)");
  cli.add_option("--avatar", options.avatar, "the operator's avatar in the sim and script links")
      ->capture_default_str();
  cli.add_option("--players", options.players, "simulated players in the sim link")
      ->check(CLI::Range(0, 100000))
      ->capture_default_str();
  // Both bounds are given as std::size_t so that Range compares in the field's own type.
  cli.add_option("--scrollback", options.scrollback, "lines the sim link's chat window keeps")
      ->check(CLI::Range(std::size_t{1}, std::size_t{10000000}))
      ->capture_default_str();
  cli.add_option("--busy-rate", options.busyRate, "chance that the sim link reports busy")
      ->check(CLI::Range(0.0, 1.0))
      ->capture_default_str();

  CLI::App* oddsCommand =
      cli.add_subcommand("odds", "print the exact odds of one round for a settings file");
  auto* settingsFile = oddsCommand->add_option("--settings", odds.settings,
                                               "a settings file as \"[ Save ]\" writes it");
  auto* defaults = oddsCommand->add_flag("--defaults", odds.defaults, "the built-in start values");
  // A folder, a file and the start values exclude each other in pairs, so at most one source is
  // named.
  oddsCommand->add_option("--data-dir", odds.dataDir, "the data folder whose settings to use")
      ->excludes(settingsFile)
      ->excludes(defaults);
  settingsFile->excludes(defaults);
  // The optional fields stay empty when not given, which keeps "--devil 0" apart from no --devil.
  oddsCommand->add_option("--mode", odds.mode, "game mode 0, 1 or 2")->check(CLI::Range(0, 2));
  oddsCommand->add_option("--wild", odds.wild, "wild multiplier 1-14")->check(CLI::Range(1, 14));
  oddsCommand->add_option("--devil", odds.devil, "devil multiplier 0-9")->check(CLI::Range(0, 9));
  oddsCommand->add_option("--score", odds.score, "the player's score (default: the Start Point)")
      ->check(kDecimalWhole);
  oddsCommand->add_flag("--json", odds.json, "the odds as the console's trace writes them");
  try {
    // Help and version arrive as exceptions derived from ParseError, so their handlers must come
    // before that one, or both would end with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return Exit{0};
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << '\n';
    return Exit{0};
  } catch (const CLI::ParseError& error) {
    std::cerr << "spinvane: " << error.what() << '\n';
    return Exit{2};
  }
  if (oddsCommand->parsed()) return odds;
  return options;
}

}  // namespace app
