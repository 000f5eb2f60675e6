// The Spinvane hoster: reads the options, opens the chat link and runs the operator's console.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/data_folder.h"
#include "console/console_ports.h"
#include "console/console_session.h"
#include "core/clocks.h"
#include "core/lifecycle.h"
#include "core/random_source.h"
#include "link/code_page.h"
#include "link/link_session.h"
#include "link_loader/library_loader.h"
#include "script_link/script_link.h"
#include "sim_room/world.h"

namespace {

struct Options {
  bool console = false;
  std::string link = "sim";
  std::string dataDir;
  std::optional<std::int64_t> seed;
  bool fast = false;
  std::string trace;
  std::string avatar = "Keeper";
  int players = 8;
  std::size_t scrollback = 1000;
  double busyRate = 0.01;
};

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

int Unusable(const std::string& why) {
  std::cerr << "spinvane: " << why << '\n';
  return 2;
}

// Runs the host; returns the exit status.
int Run(int argc, char** argv) {
  Options options;
  CLI::App cli{"Spinvane Hoster: hosts a three-reel slot tournament in a chat room.", "spinvane"};
  cli.add_flag("--console", options.console,
               "run the terminal console (the default without a display)");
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
    return 0;
  } catch (const CLI::ParseError& error) {
    return Unusable(error.what());
  }

  std::ofstream traceFile;
  std::ostream* traceOut = nullptr;
  if (options.trace == "-") {
    traceOut = &std::cout;
  } else if (!options.trace.empty()) {
    traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) return Unusable("cannot write the trace file " + options.trace);
    traceOut = &traceFile;
  }
  // With the trace on standard output, standard output carries the trace alone.
  std::ostream* humanOut = options.trace == "-" ? nullptr : &std::cout;

  const std::filesystem::path dataFolder =
      options.dataDir.empty() ? app::DefaultDataFolder() : std::filesystem::path(options.dataDir);
  // A folder that is named but missing is made, so that the first snapshot has a home.
  if (std::error_code folderError;
      !std::filesystem::create_directories(dataFolder, folderError) && folderError) {
    return Unusable("cannot make the data folder " + dataFolder.string() + ": " +
                    folderError.message());
  }
  std::error_code cwdError;
  const std::filesystem::path scratchFolder = std::filesystem::current_path(cwdError);

  console::Trace trace(traceOut);
  console::Narration narration(humanOut);
  core::SystemClock systemClock;
  core::VirtualClock virtualClock(systemClock.SecondsSinceMidnight());
  console::TracedClock clock(options.fast ? static_cast<core::Clock&>(virtualClock) : systemClock,
                             trace);
  const std::optional<std::uint64_t> seed =
      options.seed ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(*options.seed))
                   : std::nullopt;
  core::StandardRandom random(seed);
  std::unique_ptr<wadapi::Library> link;
  scriptlink::ScriptLink* script = nullptr;
  if (options.link == "script") {
    auto scriptLink =
        std::make_unique<scriptlink::ScriptLink>(hostlink::ToCodePage(options.avatar));
    script = scriptLink.get();
    link = std::move(scriptLink);
  } else if (options.link.starts_with("lib:")) {
    linkloader::LoadResult loaded = linkloader::LoadLibrary(options.link.substr(4));
    if (!loaded.library) return Unusable(loaded.error);
    link = std::move(loaded.library);
  } else if (options.link == "sim") {
    simroom::SimOptions sim;
    sim.avatar = hostlink::ToCodePage(options.avatar);
    sim.players = options.players;
    sim.scrollback = options.scrollback;
    sim.busyRate = options.busyRate;
    sim.seed = seed;
    sim.nowMs = [&clock] { return clock.NowMs(); };  // the host's clock, virtual under --fast
    if (narration.IsOn()) {
      sim.onPlayerLine = [&narration](const std::string& line) {
        narration.Heard(hostlink::FromCodePage(line));
      };
    }
    link = std::make_unique<simroom::SimWorld>(std::move(sim));
  } else {
    return Unusable("--link takes sim, script or lib:PATH, not " + options.link);
  }

  console::ConsoleOperator messages(trace, narration);
  console::ConsoleWindowSystem windows(trace);
  console::ConsoleLinkObserver observer(trace, narration);

  core::HostConsole host(core::HostPorts{*link, clock, random, messages, windows,
                                         core::Folders{dataFolder, scratchFolder}, &observer});
  core::StartUp(host, hostlink::OpenLink);

  console::ConsoleSession session(console::SessionParts{
      host, trace, narration, script, humanOut != nullptr ? humanOut : &std::cerr,
      "Settings and recovery files live in " + dataFolder.string() +
          " (--data-dir, else the program's folder when it can be written, else "
          "$XDG_DATA_HOME/spinvane); the scratch file temp.tmp in the current folder."});
  if (humanOut != nullptr && ::isatty(STDIN_FILENO) != 0) {
    narration.Line("Spinvane Hoster console. Type help for the actions, quit to end.");
  }
  session.Run(std::cin);

  core::ShutDown(host, hostlink::CloseLink);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    // Only a failure of the system itself (memory, the file system) gets here: say why.
    std::cerr << "spinvane: " << error.what() << '\n';
    return 1;
  }
}
