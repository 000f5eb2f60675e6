// What the simulated players type: their machines' requests and replies in the varied shapes
// real players send, and the room's small talk.
#pragma once

#include <cstddef>
#include <string>

#include "sim_room/slot_machine.h"
#include "sim_room/world_random.h"

namespace simroom {

// The length of the longest ESP text a machine sends, a registration request or a hold reply.
inline constexpr std::size_t kLongestEspText = 26;

// An ESP text holding "Register me!".
std::string RegistrationRequestText(SimRandom& random);
// Plain speech that quotes "Register me!", which must not register anybody.
std::string RegistrationQuoteText(SimRandom& random);
// An ESP text holding "I hold" and the three hold digits at the places the host reads.
std::string HoldReplyText(const Holds& holds, SimRandom& random);
std::string IdleChatText(SimRandom& random);
std::string CheerText(SimRandom& random);

}  // namespace simroom
