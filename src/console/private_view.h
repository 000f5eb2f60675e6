// "show": the tournament as the operator alone sees it, none of it said in the room.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/glyphs.h"
#include "core/host_console.h"

namespace console {

// part: "players", "payouts", "settings", or empty for all of them; nothing for another word.
std::optional<std::string> PrivateView(const core::HostConsole& host, std::string_view part,
                                       const Glyphs& glyphs);

}  // namespace console
