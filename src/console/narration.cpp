#include "console/narration.h"

#include <string>

#include "console/odds_table.h"
#include "console/visible_text.h"

namespace console {

void Narration::Sent(std::string_view avatar, std::string_view text, int attempts, bool delivered,
                     std::string_view status) {
  std::string line(text);
  if (!delivered) {
    line += " (not sent: the link stayed busy)";
  } else if (attempts > 1) {
    line += " (sent after " + std::to_string(attempts) + " tries)";
  }
  // Only "6" means something to the host; any other status but "0" may mean the line was lost.
  if (delivered && !status.empty() && status != "0") {
    line += " (the link answered status " + std::string(status) + ")";
  }
  Tagged(avatar.empty() ? "[room] " : "[esp to " + std::string(avatar) + "] ", line,
         avatar.empty() ? colours_.room : colours_.esp);
}

void Narration::Heard(std::string_view line) { Tagged("[chat] ", line); }

void Narration::Box(std::string_view text) { Tagged("[box] ", text, colours_.box); }

void Narration::LinkNotice(std::string_view text) { Tagged("[link] ", text); }

void Narration::Changed(std::string_view tag, std::string_view what) {
  Tagged("[" + std::string(tag) + "] ", what);
}

void Narration::Echo(std::string_view action) { Tagged(std::string(glyphs_.mark) + " ", action); }

void Narration::State(std::string_view prettyJson) { Tagged("[state] ", prettyJson); }

void Narration::Odds(const game::RoundOdds& odds) {
  std::string table = OddsTable(odds);
  table.pop_back();
  Tagged("[odds] ", table);
}

void Narration::Refused(int lineNumber, std::string_view action, std::string_view why) {
  const std::string where = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "";
  Tagged("[refused] ", where + std::string(action) + ": " + std::string(why), colours_.refused);
}

void Narration::Line(std::string_view text) {
  if (IsOn()) Emit(VisibleText(text));
}

// Lines after the first are indented under the tag so that a message reads as one block.
void Narration::Tagged(std::string_view tag, std::string_view text, std::string_view colour) {
  if (!IsOn()) return;
  // Every line opens and closes its colour, so that each stands whole wherever it is shown.
  const std::string_view end = colour.empty() ? std::string_view() : kColourEnd;
  std::string block(colour);
  block += tag;
  for (const char c : VisibleText(text)) {
    if (c == '\n') {
      block.append(end).append(1, '\n').append(colour).append(tag.size(), ' ');
    } else {
      block += c;
    }
  }
  Emit(block.append(end));
}

void Narration::Emit(const std::string& text) {
  if (Failed()) return;
  if (!writer_) {
    sink_.Line(text);
    return;
  }
  writer_(text);
  sink_.CheckStream();
}

}  // namespace console
