// The events a link reports through the event callback, beside the status of each call.
#pragma once

namespace linkkit {

// Something the operator should know of the link itself (a lost connection, a kick, a line the
// server refused): the first text is this, the value the status the notice is about ("0" when it
// is about none), the second text the notice in plain words. The link hands its notices over at
// the start of its next call, on the caller's thread, as every callback runs.
inline constexpr const char* kEventNotice = "notice";

}  // namespace linkkit
