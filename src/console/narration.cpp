#include "console/narration.h"

#include <iomanip>
#include <numeric>
#include <sstream>
#include <string>

#include "console/visible_text.h"

namespace console {

void Narration::Spoken(std::string_view text) { Tagged("[room] ", text); }

void Narration::Heard(std::string_view line) { Tagged("[chat] ", line); }

void Narration::Esp(std::string_view avatar, std::string_view text) {
  Tagged("[esp to " + std::string(avatar) + "] ", text);
}

void Narration::Box(std::string_view text) { Tagged("[box] ", text); }

void Narration::Busy() { Tagged("[busy] ", "the chat link was busy; the line goes again"); }

void Narration::State(std::string_view json) { Tagged("[state] ", json); }

void Narration::Odds(const game::RoundOdds& odds) {
  const game::StrategyOdds& best = odds.best;
  const double triples = std::accumulate(best.triple.begin(), best.triple.end(), 0.0);
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << "score " << odds.score << ": ev never "
       << odds.never.ev << ", all " << odds.all.ev << ", best " << best.ev << "; best play: devil "
       << 100 * best.devil << "%, triple " << 100 * triples << "%, doubles " << 100 * best.doubles
       << "%, singles " << 100 * best.singles << "%, loss " << 100 * best.loss << "%";
  Tagged("[odds] ", text.str());
}

void Narration::Refused(std::string_view action, std::string_view why) {
  Tagged("[refused] ", std::string(action) + ": " + std::string(why));
}

void Narration::Line(std::string_view text) {
  if (out_ == nullptr) return;
  *out_ << VisibleText(text) << '\n' << std::flush;
  Written();
}

// Lines after the first are indented under the tag so that a message reads as one block.
void Narration::Tagged(std::string_view tag, std::string_view text) {
  if (out_ == nullptr) return;
  std::string block(tag);
  for (const char c : VisibleText(text)) {
    block += c;
    if (c == '\n') block.append(tag.size(), ' ');
  }
  *out_ << block << '\n' << std::flush;
  Written();
}

void Narration::Written() {
  if (*out_ || failed_) return;
  failed_ = true;
  if (onFailure_) onFailure_();
}

}  // namespace console
