/*
 * Gives the fuzz targets a started host over two emptied folders, and aborts the process when a
 * property fails. Building a FuzzHost empties the folders first and starts the host last, so
 * startup finds no file of an earlier input. The folders belong to the whole process, so building
 * a second host also deletes the files of one still in use.
 */
#include "fuzz_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/lifecycle.h"
#include "fakes/files.h"
#include "link/link_session.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

// Without the cast, a byte of 0x80 or more would be negative where char is signed, and would count
// as a control character.
bool IsControl(char c) { return static_cast<unsigned char>(c) <= 13; }

}  // namespace

void Require(bool holds, std::string_view property) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(property.size()),
               property.data());
  std::abort();
}

core::Folders EmptyFolders() {
  static const testing_support::TempFolder folder;
  static const core::Folders folders = [] {
    const auto held = [](const fs::path& path) {
      fs::create_directory(path);
      return testing_support::Held(path);
    };
    return core::Folders{held(folder.Path() / "data"), held(folder.Path() / "scratch")};
  }();
  // This runs on every call, unlike the static setup above, and removes only what the two folders
  // hold, not the folders themselves.
  for (const fs::path& path : {folders.data.Named(), folders.scratch.Named()}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) fs::remove_all(entry);
  }
  return folders;
}

FuzzHost::FuzzHost() : QuietPorts(1), host(With(EmptyFolders())) {
  link.ReportAlways("0");
  core::StartUp(host, hostlink::OpenLink);
}

bool RosterListsAligned(const core::HostConsole& host) {
  const std::ptrdiff_t players = host.plyrlist.Count();
  if (host.scorelist.Count() != players) return false;
  for (const core::StateList* list : host.RoundLists()) {
    if (list->Count() > players) return false;
  }
  return true;
}

bool ReadsBack(std::string_view written, std::string_view read) {
  if (read == written) return true;
  if (std::none_of(written.begin(), written.end(), IsControl)) return false;
  while (!written.empty() && IsControl(written.back())) written.remove_suffix(1);
  // Written "5\r\n" may come back whole or as "5", but not as "5\r".
  return read == written;
}

}  // namespace fuzzing
