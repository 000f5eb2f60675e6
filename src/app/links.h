// The chat link that the command line names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "core/ports.h"
#include "script_link/script_link.h"
#include "sim_room/world.h"
#include "wadapi/wadapi.h"

namespace app {

struct ChosenLink {
  std::unique_ptr<wadapi::Library> library;  // null when it could not be had
  std::string error;                         // then: why, in one line
  // The built-in links, for the front-ends that show or drive them; null for the others.
  scriptlink::ScriptLink* script = nullptr;
  simroom::SimWorld* sim = nullptr;
};

// clock is the host's own clock, which the simulated room keeps time by; onPlayerLine, when
// set, is told each line a simulated player adds to the chat window, and onWindowLine every line
// added to it, the host's own included (UTF-8).
ChosenLink MakeLink(const Options& options, std::optional<std::uint64_t> seed, core::Clock& clock,
                    std::function<void(const std::string&)> onPlayerLine,
                    std::function<void(const std::string&)> onWindowLine = {});

}  // namespace app
