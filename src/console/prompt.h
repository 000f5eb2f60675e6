// The console's prompt: where the round stands and what comes next, from the round buttons that
// are enabled, and the link's status when it is not "0"; or, while a command runs, what runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/glyphs.h"
#include "core/host_console.h"

namespace console {

// After a recovery, the round the file holds and the one to type to play on.
struct RoundToType {
  std::string held;
  std::string next;
};

// Its forms, longest first, for a terminal as narrow as 40 columns: "round 3 · first spins sent ·
// next: Get Holds › ", then shorter ones down to "r3 › ". After a recovery whose round the
// counter does not read yet, the round to type comes first.
std::vector<std::string> Prompts(const core::HostConsole& host, const Glyphs& glyphs,
                                 const std::optional<RoundToType>& roundToType = std::nullopt);

// While the line runs: "running: click Get Holds › ".
std::vector<std::string> RunningPrompt(std::string_view line, const Glyphs& glyphs);

}  // namespace console
