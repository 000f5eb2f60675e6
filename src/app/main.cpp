// The Spinvane hoster: reads the options, opens the chat link and runs the operator's console.
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "app/data_folder.h"
#include "app/links.h"
#include "app/options.h"
#include "console/console_ports.h"
#include "console/console_session.h"
#include "core/clocks.h"
#include "core/lifecycle.h"
#include "core/random_source.h"
#include "link/link_session.h"

namespace {

int Unusable(const std::string& why) {
  std::cerr << "spinvane: " << why << '\n';
  return 2;
}

// Runs the host; returns the exit status.
int Run(const app::Options& options) {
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

  const std::optional<std::filesystem::path> dataFolder = app::ChooseDataFolder(options.dataDir);
  if (!dataFolder) return Unusable("no data folder: set HOME or XDG_DATA_HOME, or use --data-dir");
  // A missing folder is made, so that the first snapshot has a home.
  if (std::error_code folderError;
      !std::filesystem::create_directories(*dataFolder, folderError) && folderError) {
    return Unusable("cannot make the data folder " + dataFolder->string() + ": " +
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
  std::function<void(const std::string&)> heard;
  if (narration.IsOn()) heard = [&narration](const std::string& line) { narration.Heard(line); };
  app::ChosenLink link = app::MakeLink(options, seed, clock, std::move(heard));
  if (!link.library) return Unusable(link.error);

  console::ConsoleOperator messages(trace, narration);
  console::ConsoleWindowSystem windows(trace);
  console::ConsoleLinkObserver observer(trace, narration);

  core::HostConsole host(core::HostPorts{*link.library, clock, random, messages, windows,
                                         core::Folders{*dataFolder, scratchFolder}, &observer});
  core::StartUp(host, hostlink::OpenLink);

  const std::string filesNote = "Settings and recovery files live in " + dataFolder->string() +
                                "; the scratch file temp.tmp in the current folder.";
  console::ConsoleSession session(console::SessionParts{
      host, trace, narration, link.script, humanOut != nullptr ? humanOut : &std::cerr, filesNote});
  if (::isatty(STDIN_FILENO) != 0) {
    narration.Line("Spinvane Hoster console. Type help for the actions, quit to end.");
  }
  narration.Line("Data folder: " + dataFolder->string());
  session.Run(std::cin);

  core::ShutDown(host, hostlink::CloseLink);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  try {
    const auto parsed = app::ParseOptions(argc, argv);
    if (const auto* exit = std::get_if<app::Exit>(&parsed)) return exit->status;
    return Run(std::get<app::Options>(parsed));
  } catch (const std::exception& error) {
    // Only a failure of the system itself (memory, the file system) gets here: say why.
    std::cerr << "spinvane: " << error.what() << '\n';
    return 1;
  }
}
