// The one terminal row of the line editor: a prompt, chosen from its forms by the width, and the
// part of the line around the cursor. It never reaches the last column, so the terminal never
// wraps it and clearing the row clears all of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The columns a UTF-8 text takes as the row shows it.
std::size_t Columns(std::string_view utf8);

struct Row {
  std::string text;  // what the row shows: a control character or a byte that is not UTF-8 as "?"
  std::size_t cursorColumn;
};

// prompts: the forms of the prompt, longest first; the first that leaves room to type is shown.
// scroll: the first byte of the line shown, kept from one drawing to the next so that the line
// moves sideways only when the cursor would leave the row.
Row EditRow(const std::vector<std::string>& prompts, std::string_view line, std::size_t cursor,
            std::size_t width, std::size_t& scroll);

// A line that is finished, as it stays on the screen: the prompt and as much of the line as fits,
// then the mark (such as "^C").
std::string FinishedRow(const std::vector<std::string>& prompts, std::string_view line,
                        std::string_view mark, std::size_t width);

}  // namespace console
