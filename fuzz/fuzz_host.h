// What the fuzz targets share: a host on fakes that never hold it up (a link that never answers
// busy, a virtual clock that keeps no record of its waits, a seeded random source), files in a
// folder that every input finds empty, and the check that ends a run when a property fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/host_console.h"
#include "fakes/quiet_ports.h"

namespace fuzzing {

// Stops the run with the failed property: libFuzzer reports it and keeps the input.
void Require(bool holds, std::string_view property);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The data and scratch folders of this process, emptied: no input sees another's files.
core::Folders EmptyFolders();

// A started host on the quiet fakes, its files in folders that no earlier input has touched. Its
// link answers every send with "0" unless told another status.
struct FuzzHost : testing_support::QuietPorts {
  FuzzHost();

  core::HostConsole host;
};

// Whether the lists that travel with the roster stand beside it: the scores always; the round's
// reel and hold lists never run past it (a player who joined after the first spins has none).
bool RosterListsAligned(const core::HostConsole& host);

// Whether a value that a file gave back is the one written to it: exactly, when it holds no
// character of code 13 or less; else it may come back without such characters at its end, since
// the INI rules strip them from the end of the text at every write, and the value's line may
// stand last at one of them.
bool ReadsBack(std::string_view written, std::string_view read);

}  // namespace fuzzing
