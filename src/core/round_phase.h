// Where the round stands, as its enabled buttons show it: for the console's prompt and the board.
#pragma once

#include <string>
#include <vector>

#include "core/control_names.h"
#include "core/host_console.h"

namespace core {

inline constexpr const char* kFirstSpinsSent = "first spins sent";

struct RoundPhase {
  std::string name;  // "first spins sent"
  std::vector<ControlName> next;
  ControlName main;  // what the round goes on with, named alone where room is short
};

// The latest phase whose button is enabled.
RoundPhase PhaseOf(const HostConsole& host);

}  // namespace core
