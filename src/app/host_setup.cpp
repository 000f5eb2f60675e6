/*
 * Turns the parsed options into what a host needs to start, or into one line of text at the first
 * step that fails. The folder is chosen, made, locked and only then cleared of leftovers, and the
 * lock moves into the result, so it is held as long as the caller keeps that.
 */
#include "app/host_setup.h"

#include <iostream>
#include <system_error>
#include <utility>

#include "app/data_folder.h"

namespace app {

std::variant<HostSetup, std::string> SetUpHost(const Options& options) {
  const std::optional<std::filesystem::path> folder = ChooseDataFolder(options.dataDir);
  if (!folder) return std::string("no data folder: set HOME or XDG_DATA_HOME, or use --data-dir");
  // A missing folder is made, so that the first snapshot has a home.
  if (std::error_code error; !std::filesystem::create_directories(*folder, error) && error) {
    // create_directories also returns false for a folder that already exists, so only a set error
    // counts as failure.
    return "cannot make the data folder " + folder->string() + ": " + error.message();
  }
  auto lock = store::DataFolderLock::Take(*folder);
  if (auto* why = std::get_if<std::string>(&lock)) return std::move(*why);
  // Only with the lock held: another host's write in progress would lose its file.
  store::RemoveLeftoverTemporaries(*folder);

  // With an error code a failing current_path gives an empty path instead of throwing.
  std::error_code cwdError;
  HostSetup setup{*folder,
                  std::get<store::DataFolderLock>(std::move(lock)),
                  std::filesystem::current_path(cwdError),
                  std::nullopt,
                  nullptr,
                  nullptr,
                  {}};
  if (options.seed) setup.seed = static_cast<std::uint64_t>(*options.seed);
  if (options.trace == "-") {
    setup.traceOut = &std::cout;
    setup.tracePath = "standard output";
  } else if (!options.trace.empty()) {
    setup.traceFile = std::make_unique<std::ofstream>(options.trace, std::ios::binary);
    if (!*setup.traceFile) return "cannot write the trace file " + options.trace;
    // Points at the stream on the heap, so it stays valid when the setup is moved.
    setup.traceOut = setup.traceFile.get();
    setup.tracePath = options.trace;
  }
  return setup;
}

}  // namespace app
