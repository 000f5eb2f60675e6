// What someone typed, made safe to show in the chat window that a link hands to the host.
#pragma once

#include <string>

namespace linkkit {

// A name or a text in Windows-1252 as one line of the chat window shows it: every control
// character but the tab becomes "?". No text can then end a line (CR, LF), end the chat text at
// the link's C interface (NUL) or start a line of its own. The bytes that Windows-1252 leaves
// undefined count as controls, since the code page widens them to C1 control characters.
std::string ShownText(std::string text);

}  // namespace linkkit
