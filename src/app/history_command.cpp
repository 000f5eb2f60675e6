/*
 * Opens the history database of the chosen data folder read-only, reads its rounds and prints them
 * as CSV or a table. A failure to find the folder, open it or read the database ends in a message
 * on standard error and status 2.
 */
#include "app/history_command.h"

#include <iostream>
#include <string>
#include <variant>

#include "app/data_folder.h"
#include "console/history_table.h"
#include "console/visible_text.h"
#include "core/held_folder.h"
#include "history/history_csv.h"
#include "history/history_database.h"

namespace app {

int RunHistory(const HistoryOptions& options) {
  const auto path = ChooseDataFolder(options.dataDir);
  const auto unusable = [](const std::string& why) {
    std::cerr << "spinvane: " << console::VisibleText(why) << '\n';
    return 2;
  };
  if (!path) return unusable("no data folder: set HOME or XDG_DATA_HOME, or use --data-dir");
  const auto folder = core::HeldFolder::Open(*path);
  if (const auto* why = std::get_if<std::string>(&folder)) {
    return unusable("cannot open the data folder " + path->string() + ": " + *why);
  }
  const std::string file = (*path / history::kHistoryFileName).string();
  try {
    history::DatabaseOptions reading;
    reading.readOnly = true;
    auto database = history::HistoryDatabase::Open(std::get<core::HeldFolder>(folder), reading);
    const auto rounds = database.Rounds(false);
    if (options.csv) {
      history::WriteCsv(std::cout, rounds);
    } else {
      std::cout << console::HistoryTable(rounds);
    }
  } catch (const history::DatabaseError& error) {
    return unusable("cannot read the history " + file + ": " + error.what);
  }
  // Buffered output may fail only when it is written out, so the flush comes before the test: a
  // full disk then gives status 1.
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace app
