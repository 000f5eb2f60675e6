// Reads the chat window's whole text into the transcript list WAList.
#pragma once

#include <string_view>

#include "core/host_console.h"

namespace hostlink {

inline constexpr std::string_view kScratchFileName = "temp.tmp";
inline constexpr std::string_view kTranscriptKey = "Spinvane by Quellorn";

void ReadChat(core::HostConsole& host);

}  // namespace hostlink
