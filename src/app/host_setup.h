// What either front-end needs before its host starts: the data folder, held for this run, the
// scratch folder, the seed and the trace's output.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "app/options.h"
#include "core/held_folder.h"
#include "history/round_history.h"
#include "store/data_folder_lock.h"

namespace app {

struct HostSetup {
  core::HeldFolder dataFolder;  // named by an absolute path, made when missing, locked
  store::DataFolderLock lock;
  core::HeldFolder scratchFolder;  // the current folder
  std::optional<std::uint64_t> seed;
  // The trace's output: null without --trace; standard output for "-"; else traceFile.
  std::unique_ptr<std::ofstream> traceFile;
  std::ostream* traceOut = nullptr;
  std::string tracePath;  // for saying which file could not be written
  // The tournament's history in the data folder, with the rounds it holds.
  std::unique_ptr<history::RoundHistory> history;
};

// The set-up, or the one line that says why the host cannot start (exit status 2).
std::variant<HostSetup, std::string> SetUpHost(const Options& options);

}  // namespace app
