/*
 * Builds the HostSetup in a fixed order: choose and make the data folder, open and lock it, open
 * the scratch folder, clear leftover temporary files, then gather the history, seed and trace
 * output. When a folder, the lock or the trace file cannot be had, the reason is returned at once
 * as a string.
 */
#include "app/host_setup.h"

#include <iostream>
#include <system_error>
#include <utility>

#include "app/data_folder.h"
#include "console/console_history.h"
#include "core/atomic_file.h"
#include "link/read_chat.h"
#include "store/payout_settings.h"
#include "store/recovery.h"

namespace app {

std::variant<HostSetup, std::string> SetUpHost(const Options& options) {
  const std::optional<std::filesystem::path> folder = ChooseDataFolder(options.dataDir);
  if (!folder) return std::string("no data folder: set HOME or XDG_DATA_HOME, or use --data-dir");
  // A missing folder is made, so that the first snapshot has a home.
  if (std::error_code error; !std::filesystem::create_directories(*folder, error) && error) {
    return "cannot make the data folder " + folder->string() + ": " + error.message();
  }
  auto data = core::HeldFolder::Open(*folder);
  if (auto* why = std::get_if<std::string>(&data)) {
    return "cannot open the data folder " + folder->string() + ": " + *why;
  }
  const core::HeldFolder& dataFolder = std::get<core::HeldFolder>(data);
  auto lock = store::DataFolderLock::Take(dataFolder);
  if (auto* why = std::get_if<std::string>(&lock)) return std::move(*why);
  std::filesystem::path scratchPath = *folder;
  if (!options.scratchInDataFolder) {
    std::error_code cwdError;
    scratchPath = std::filesystem::current_path(cwdError);
    // When the current path cannot be read, "." still names the folder to open.
    if (cwdError) scratchPath = ".";
  }
  auto scratch = core::HeldFolder::Open(scratchPath);
  if (auto* why = std::get_if<std::string>(&scratch)) {
    return "cannot open the " + std::string(options.scratchInDataFolder ? "data" : "current") +
           " folder for the scratch file: " + *why;
  }
  const core::HeldFolder& scratchFolder = std::get<core::HeldFolder>(scratch);
  // What a killed host left of its files; in the data folder only with its lock held, though a
  // live writer's lock on its temporary file keeps it safe anywhere.
  core::RemoveLeftoverTemporaries(dataFolder,
                                  {store::kSettingsFileName, store::kRecoveryFileName,
                                   store::kRecoveryBackupFileName, console::kHistoryFileName});
  core::RemoveLeftoverTemporaries(scratchFolder, {hostlink::kScratchFileName});

  // The values follow the field order of HostSetup: no seed, no trace file, no trace output and an
  // empty trace path stand until the options below fill them. The lock moves into the setup, so it
  // outlives this function.
  HostSetup setup{dataFolder,
                  std::get<store::DataFolderLock>(std::move(lock)),
                  scratchFolder,
                  std::nullopt,
                  nullptr,
                  nullptr,
                  {},
                  std::make_unique<history::RoundHistory>(dataFolder)};
  if (options.seed) setup.seed = static_cast<std::uint64_t>(*options.seed);
  if (options.trace == "-") {
    setup.traceOut = &std::cout;
    setup.tracePath = "standard output";
  } else if (!options.trace.empty()) {
    setup.traceFile = std::make_unique<std::ofstream>(options.trace, std::ios::binary);
    if (!*setup.traceFile) return "cannot write the trace file " + options.trace;
    // The stream lives on the heap, so this pointer stays good when the setup is moved.
    setup.traceOut = setup.traceFile.get();
    setup.tracePath = options.trace;
  }
  return setup;
}

}  // namespace app
