// The terminal front-end: reads the operator's actions, one a line, and runs them on the host.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "console/narration.h"
#include "console/trace.h"
#include "console/verb_table.h"
#include "core/host_console.h"
#include "game/command_table.h"
#include "script_link/script_link.h"

namespace console {

struct SessionParts {
  core::HostConsole& host;
  Trace& trace;
  Narration& narration;
  scriptlink::ScriptLink* script =
      nullptr;                   // the script link's chat window, when that link is used
  std::ostream* help = nullptr;  // where "help" writes
  std::string filesNote;         // says where the settings and recovery files live
  bool piped = false;  // input from a file or pipe: each action is echoed, refusals name the line
  // Shows a long text through a pager on a terminal; false when the text is to be written plainly.
  std::function<bool(const std::string&)> page = nullptr;
};

// What one line of input came to.
enum class LineOutcome {
  Done,     // an action completed, or the line was blank or a comment
  Refused,  // the action changed nothing and was refused
  Stopped,  // a stop request ended its command at one of its waits
  Quit,
};

class ConsoleSession {
 public:
  explicit ConsoleSession(SessionParts parts) : parts_(std::move(parts)) {}

  LineOutcome RunLine(std::string_view line);

 private:
  // Each verb's handler, for the table of verbs.
  friend std::span<const Verb> Verbs();

  using Refusal = std::optional<std::string>;  // why an action was refused, or nothing
  // A control's use as the console tells it: a stopped command is marked, not refused.
  Refusal Use(game::ControlUse use);
  [[nodiscard]] std::string UnknownAction(std::string_view line) const;
  // The verbs' handlers; each takes the text after the verb's single space.
  Refusal Click(std::string_view name);
  Refusal Set(std::string_view rest);
  Refusal Slide(std::string_view rest);
  Refusal Mode(std::string_view rest);
  Refusal Check(std::string_view rest);
  Refusal Select(std::string_view rest);
  Refusal Show(std::string_view part);
  Refusal Chat(std::string_view text);
  Refusal ChatRaw(std::string_view json);
  Refusal Status(std::string_view text);
  Refusal Dump(std::string_view rest);
  Refusal Odds(std::string_view score);
  Refusal Help(std::string_view rest);
  Refusal Quit(std::string_view rest);

  SessionParts parts_;
  bool stopped_ = false;
  bool quit_ = false;
  int lineNumber_ = 0;
};

}  // namespace console
