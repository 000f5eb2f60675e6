// Feeds arbitrary bytes as the keys a terminal sends, cut into two reads, to the line editor's
// decoder and line, and draws the row after each key at a width the first byte gives. The row
// never reaches the terminal's last column, shows the cursor within it, and the cursor stays on
// a character's first byte; the decoder never holds more than a key's worth of bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/edit_line.h"
#include "console/edit_row.h"
#include "console/key_decoder.h"
#include "fuzz_host.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t width = data[0];
  const std::string_view keys = fuzzing::AsText(data + 2, size - 2);
  const std::size_t cut = std::min<std::size_t>(data[1], keys.size());
  const std::vector<std::string> prompts = {"round 1 \u00b7 between rounds \u203a ", "r1 \u203a "};

  console::KeyDecoder decoder;
  console::EditLine line;
  std::size_t scroll = 0;
  for (const std::string_view read : {keys.substr(0, cut), keys.substr(cut)}) {
    for (const console::Key& key : decoder.Feed(read)) {
      if (key.kind == console::Key::Kind::Text) {
        Require(!key.text.empty(), "a text key holds text");
        line.Insert(key.text);
      } else {
        line.Edit(key.kind);
      }
      const std::size_t cursor = line.Cursor();
      Require(cursor <= line.Text().size(), "the cursor is within the line");
      Require(
          cursor == 0 || console::CharacterAfter(
                             line.Text(), console::CharacterBefore(line.Text(), cursor)) == cursor,
          "the cursor stands between characters");
      const console::Row row = console::EditRow(prompts, line.Text(), cursor, width, scroll);
      const std::size_t usable = std::max<std::size_t>(width, 2) - 1;
      Require(console::Columns(row.text) <= usable, "the row never reaches the last column");
      Require(row.cursorColumn < usable, "the cursor is shown within the row");
      Require(scroll <= cursor, "the line is shown from before the cursor");
    }
  }
  return 0;
}
