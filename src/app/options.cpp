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
      if (text.empty() || error != std::errc() || stop != end) {
        return "'" + text +
               "' is not a whole number from -9223372036854775808 to "
               "9223372036854775807";
      }
      return {};
    },
    "WHOLE");

}  // namespace

std::variant<Options, Exit> ParseOptions(int argc, char** argv) {
  Options options;
  CLI::App cli{"Spinvane Hoster: hosts a three-reel slot tournament in a chat room.", "spinvane"};
  cli.set_version_flag("--version", "spinvane " SPINVANE_VERSION);
  auto* console = cli.add_flag("--console", options.console,
                               "run the terminal console (the default without a display)");
  cli.add_flag("--window", options.window, "run the window (the default with a display)")
      ->excludes(console);
  cli.add_option("--link", options.link, "sim, script or lib:PATH")->capture_default_str();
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
  cli.add_option("--scrollback", options.scrollback, "lines the sim link's chat window keeps")
      ->check(CLI::Range(std::size_t{1}, std::size_t{10000000}))
      ->capture_default_str();
  cli.add_option("--busy-rate", options.busyRate, "chance that the sim link reports busy")
      ->check(CLI::Range(0.0, 1.0))
      ->capture_default_str();
  try {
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
  return options;
}

}  // namespace app
