// The statuses a link reports through the status callback. The host reads "6" as busy and repeats
// the line; the others tell the operator what became of it.
#pragma once

namespace linkkit {

// Handed on; the IRC link has queued it, paced.
inline constexpr const char* kStatusSent = "0";
// Not sent: no connection; the link keeps trying to connect.
inline constexpr const char* kStatusNotConnected = "1";
// Not sent: a target or a text that the link cannot carry.
inline constexpr const char* kStatusRefused = "2";
// Not sent: the link's settings are unusable.
inline constexpr const char* kStatusBadSettings = "3";
// Not delivered: the server refused a line after it had gone out (no such nick, cannot send to
// the channel). A call has returned by then, so the IRC link tells it in a notice with this value.
inline constexpr const char* kStatusServerRefused = "4";
// Not sent: the link is busy (the IRC link: its queue stayed full); the host sends it again.
inline constexpr const char* kStatusBusy = "6";

}  // namespace linkkit
