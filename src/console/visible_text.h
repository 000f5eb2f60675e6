// Text from the room made safe to show on the operator's terminal: a crafted name must not be
// able to retitle the window, clear the screen or move the cursor.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Every control character but the line feed (C0, DEL, and the C1 characters U+0080 to U+009F)
// written visibly as \xHH, or \u00HH for C1. Everything else is kept as it is.
std::string VisibleText(std::string_view utf8);

}  // namespace console
