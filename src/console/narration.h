// The readable output for a person: what the host says, sends and shows, what each action
// changed, and what was refused. Never parsed by tools: the trace is for them.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/glyphs.h"
#include "console/line_sink.h"
#include "game/odds.h"

namespace console {

class Narration {
 public:
  // out may be null: nothing is written.
  explicit Narration(std::ostream* out, Glyphs glyphs = Glyphs::Ascii(),
                     Colours colours = Colours::None(), LineFlush flush = LineFlush::EachLine)
      : sink_(out, flush), glyphs_(glyphs), colours_(colours) {}
  // Called once, at the first write that fails (a closed pipe, say).
  void OnFailure(std::function<void()> onFailure) { sink_.OnFailure(std::move(onFailure)); }
  [[nodiscard]] bool Failed() const { return sink_.Failed(); }
  // The lines gathered so far reach the reader.
  void Flush() { sink_.Flush(); }
  // Where whole lines go instead of the stream, for a terminal whose input line must be kept.
  void WriteLinesWith(std::function<void(const std::string&)> writer) {
    writer_ = std::move(writer);
  }
  [[nodiscard]] const Glyphs& Marks() const { return glyphs_; }

  // A line spoken in the room (an empty avatar) or sent by ESP, once it went out after
  // `attempts` tries, or was given up on a busy link; a status other than "0" is told with it.
  void Sent(std::string_view avatar, std::string_view text, int attempts, bool delivered,
            std::string_view status);
  // A line someone else added to the chat window.
  void Heard(std::string_view line);
  void Box(std::string_view text);
  // What the link told of itself: "[link] disconnected: ...".
  void LinkNotice(std::string_view text);
  // What an action changed, in one short line: tag "set", "slide", "window", ...
  void Changed(std::string_view tag, std::string_view what);
  // A piped action, echoed before its output.
  void Echo(std::string_view action);
  void State(std::string_view prettyJson);
  // The odds table, as "spinvane odds" prints it.
  void Odds(const game::RoundOdds& odds);
  // lineNumber 0 when the action came from a terminal.
  void Refused(int lineNumber, std::string_view action, std::string_view why);
  void Line(std::string_view text);
  [[nodiscard]] bool IsOn() const { return sink_.IsOn(); }

 private:
  // Each line of the block in the colour given, when there is one.
  void Tagged(std::string_view tag, std::string_view text, std::string_view colour = {});
  void Emit(const std::string& text);
  LineSink sink_;
  Glyphs glyphs_;
  Colours colours_;
  std::function<void(const std::string&)> writer_;
};

}  // namespace console
