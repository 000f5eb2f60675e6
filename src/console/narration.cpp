#include "console/narration.h"

#include <iomanip>
#include <numeric>
#include <sstream>
#include <string>

#include "console/visible_text.h"

namespace console {
namespace {

std::string Percent(double chance) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << 100 * chance << "%";
  return text.str();
}

std::string Signed(double change) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << std::showpos << change;
  return text.str();
}

}  // namespace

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
  Tagged(avatar.empty() ? "[room] " : "[esp to " + std::string(avatar) + "] ", line);
}

void Narration::Heard(std::string_view line) { Tagged("[chat] ", line); }

void Narration::Box(std::string_view text) { Tagged("[box] ", text); }

void Narration::LinkNotice(std::string_view text) { Tagged("[link] ", text); }

void Narration::Changed(std::string_view tag, std::string_view what) {
  Tagged("[" + std::string(tag) + "] ", what);
}

void Narration::Echo(std::string_view action) { Tagged(std::string(glyphs_.mark) + " ", action); }

void Narration::State(std::string_view prettyJson) { Tagged("[state] ", prettyJson); }

void Narration::Odds(const game::RoundOdds& odds) {
  const game::StrategyOdds& best = odds.best;
  const double triples = std::accumulate(best.triple.begin(), best.triple.end(), 0.0);
  Tagged("[odds] ",
         "a player at " + std::to_string(odds.score) + " changes their score in a round by " +
             Signed(odds.never.ev) + " on average when holding no reel, " + Signed(odds.all.ev) +
             " when holding every reel, and " + Signed(best.ev) +
             " when holding the best reels after each first spin; that best play ends in a "
             "devil " +
             Percent(best.devil) + ", a triple " + Percent(triples) + ", doubles " +
             Percent(best.doubles) + ", singles " + Percent(best.singles) + " and a loss " +
             Percent(best.loss) + " of the time");
}

void Narration::Refused(int lineNumber, std::string_view action, std::string_view why) {
  const std::string where = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "";
  Tagged("[refused] ", where + std::string(action) + ": " + std::string(why));
}

void Narration::Line(std::string_view text) {
  if (out_ != nullptr) Emit(VisibleText(text));
}

// Lines after the first are indented under the tag so that a message reads as one block.
void Narration::Tagged(std::string_view tag, std::string_view text) {
  if (out_ == nullptr) return;
  std::string block(tag);
  for (const char c : VisibleText(text)) {
    block += c;
    if (c == '\n') block.append(tag.size(), ' ');
  }
  Emit(block);
}

void Narration::Emit(const std::string& text) {
  if (failed_) return;
  if (writer_) {
    writer_(text);
  } else {
    *out_ << text << '\n' << std::flush;
  }
  if (*out_) return;
  failed_ = true;
  if (onFailure_) onFailure_();
}

}  // namespace console
