// Plays a round through the window's commands, as an operator would, for targets that check the
// host stays usable after it took in a file.
#pragma once

#include "fuzz_host.h"

namespace fuzzing {

// Two players register from the chat, and their first spins go out.
void RegisterAndSendFirstSpins(FuzzHost& fuzz);
// The holds are collected, missing ones resolved, the final spins scored and sent, and the next
// round begun, which takes a snapshot. A command that is not enabled at its turn is skipped.
void FinishRound(FuzzHost& fuzz);

}  // namespace fuzzing
