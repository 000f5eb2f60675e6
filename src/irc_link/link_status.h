// The statuses the IRC link reports through the status callback. The host reads "6" as busy and
// repeats the line; the others tell the operator what became of it.
#pragma once

namespace irc {

inline constexpr const char* kStatusSent = "0";          // queued for the server, paced
inline constexpr const char* kStatusNotConnected = "1";  // not sent: no connection, retrying
inline constexpr const char* kStatusRefused = "2";  // not sent: a target or text IRC cannot carry
inline constexpr const char* kStatusBadSettings = "3";  // not sent: the settings are unusable
inline constexpr const char* kStatusBusy = "6";         // not sent: the queue stayed full

}  // namespace irc
