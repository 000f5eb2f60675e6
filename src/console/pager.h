// A text longer than the terminal, shown through the operator's pager as man and git do.
#pragma once

#include <optional>
#include <string>

namespace console {

// The command that pages: $PAGER when set and not empty (run by the shell), else "less -R" where
// less is on the PATH; none, for a plain write.
std::optional<std::string> PagerCommand();

// The rows of the terminal at fd; 0 when it is no terminal or does not say.
int TerminalRows(int fd);

// Writes text through the pager command and waits for it to end; false when it could not be
// started, and the text is then the caller's to show.
bool Page(const std::string& command, const std::string& text);

}  // namespace console
