// The Spinvane hoster: reads the options, sets up the data folder and runs a front-end.
#include <clocale>
#include <iostream>
#include <string>
#include <variant>

#include "app/history_command.h"
#include "app/host_setup.h"
#include "app/odds_command.h"
#include "app/options.h"
#include "app/run_console.h"
#include "app/run_window.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  try {
    const auto parsed = app::ParseOptions(argc, argv);
    if (const auto* exit = std::get_if<app::Exit>(&parsed)) return exit->status;
    if (const auto* odds = std::get_if<app::OddsOptions>(&parsed)) return app::RunOdds(*odds);
    if (const auto* history = std::get_if<app::HistoryOptions>(&parsed)) {
      return app::RunHistory(*history);
    }
    const auto& options = std::get<app::Options>(parsed);
    // Asked before anything else is set up: it tries the display without Qt in this process.
    const bool window = app::UseWindow(options);
    auto setup = app::SetUpHost(options);
    if (const auto* why = std::get_if<std::string>(&setup)) {
      std::cerr << "spinvane: " << *why << '\n';
      return 2;
    }
    auto hostSetup = std::get<app::HostSetup>(std::move(setup));
    return window ? app::RunWindow(options, std::move(hostSetup))
                  : app::RunConsole(options, std::move(hostSetup));
  } catch (const std::exception& error) {
    // Only a failure of the system itself (memory, the file system) gets here: say why.
    std::cerr << "spinvane: " << error.what() << '\n';
    return 1;
  }
}
