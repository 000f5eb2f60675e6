// Chat window texts in the shapes a tournament shows, as the link hands them over: Windows-1252
// bytes, each line ending in CR LF.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// The name of player i, as the simulated room names its players.
std::string PlayerName(std::size_t i);

// Exactly `bytes` bytes of chat: registrations, hold replies, room talk and the host's banner,
// some names with a Windows-1252 letter, the last line cut to fit.
std::string ChatOfSize(std::size_t bytes);

}  // namespace bench
