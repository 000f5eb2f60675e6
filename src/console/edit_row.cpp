#include "console/edit_row.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

#include "console/edit_line.h"

namespace console {
namespace {

// The prompt leaves this many columns free for typing, or a quarter of the row where that is
// less (and at least one, for the cursor).
constexpr std::size_t kTypingRoom = 16;

struct Character {
  std::size_t end;         // the byte after it
  std::string_view shown;  // its bytes, or "?"
  std::size_t columns;
};

Character CharacterAt(std::string_view utf8, std::size_t at) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(utf8.size(), INT32_MAX));
  auto next = static_cast<std::int32_t>(at);
  UChar32 c = 0;
  U8_NEXT(bytes, next, length, c);
  const auto end = static_cast<std::size_t>(next);
  const auto type = static_cast<UCharCategory>(u_charType(c));
  if (c < 0 || type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) return {end, "?", 1};
  const std::string_view shown = utf8.substr(at, end - at);
  if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK) return {end, shown, 0};
  const auto width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return {end, shown, width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2U : 1U};
}

// The text from `from` as the row shows it, in at most `columns` columns.
std::string Shown(std::string_view utf8, std::size_t from, std::size_t columns) {
  std::string shown;
  for (std::size_t at = from, used = 0; at < utf8.size();) {
    const Character character = CharacterAt(utf8, at);
    if (used + character.columns > columns) break;
    shown += character.shown;
    used += character.columns;
    at = character.end;
  }
  return shown;
}

// The earliest start from which the text up to `at` takes at most `columns` columns.
std::size_t StartBefore(std::string_view utf8, std::size_t at, std::size_t columns) {
  std::size_t start = at;
  for (std::size_t used = 0; start > 0;) {
    const std::size_t before = CharacterBefore(utf8, start);
    used += CharacterAt(utf8, before).columns;
    if (used > columns) break;
    start = before;
  }
  return start;
}

std::size_t ColumnsBetween(std::string_view utf8, std::size_t from, std::size_t to) {
  std::size_t columns = 0;
  for (std::size_t at = from; at < to;) {
    const Character character = CharacterAt(utf8, at);
    columns += character.columns;
    at = character.end;
  }
  return columns;
}

// The columns of the row that may be written: all but the last, where a terminal would wrap.
std::size_t Usable(std::size_t width) { return std::max<std::size_t>(width, 2) - 1; }

// The longest form of the prompt that leaves room to type, cut to fit when none does.
std::string PromptFor(const std::vector<std::string>& prompts, std::size_t usable) {
  const std::size_t budget = usable - std::clamp<std::size_t>(usable / 4, 1, kTypingRoom);
  for (const std::string& prompt : prompts) {
    if (Columns(prompt) <= budget) return Shown(prompt, 0, budget);
  }
  return prompts.empty() ? std::string() : Shown(prompts.back(), 0, budget);
}

}  // namespace

std::size_t Columns(std::string_view utf8) { return ColumnsBetween(utf8, 0, utf8.size()); }

Row EditRow(const std::vector<std::string>& prompts, std::string_view line, std::size_t cursor,
            std::size_t width, std::size_t& scroll) {
  const std::size_t usable = Usable(width);
  std::string text = PromptFor(prompts, usable);
  const std::size_t promptColumns = Columns(text);
  const std::size_t room = usable - promptColumns;  // at least 1: PromptFor keeps it free
  // The row starts on a character, also when an edit before the start joined bytes into one; it
  // shows as much of the line as it holds, also once the prompt has become shorter. The cursor
  // needs a cell of its own after the text before it, and moving left out of the row brings
  // half a row of what stands before the cursor back into view.
  scroll = CharacterStart(line, scroll);
  scroll = std::min(scroll, StartBefore(line, line.size(), room - 1));
  if (scroll > cursor) scroll = StartBefore(line, cursor, room / 2);
  scroll = std::max(scroll, StartBefore(line, cursor, room - 1));
  text += Shown(line, scroll, room);
  return {text, promptColumns + ColumnsBetween(line, scroll, cursor)};
}

std::string FinishedRow(const std::vector<std::string>& prompts, std::string_view line,
                        std::string_view mark, std::size_t width) {
  const std::size_t usable = Usable(width);
  std::string text = PromptFor(prompts, usable);
  const std::size_t used = Columns(text) + Columns(mark);
  if (used < usable) text += Shown(line, 0, usable - used);
  return text.append(mark);
}

}  // namespace console
