// The terminal front-end: reads the operator's actions, one a line, and runs them on the host.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/narration.h"
#include "console/trace.h"
#include "core/host_console.h"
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
};

class ConsoleSession {
 public:
  explicit ConsoleSession(SessionParts parts) : parts_(std::move(parts)) {}

  // Runs one line; returns false once the line was "quit".
  bool RunLine(std::string_view line);
  // Runs lines until "quit" or the end of input.
  void Run(std::istream& in);

 private:
  using Refusal = std::optional<std::string>;  // why an action was refused, or nothing
  Refusal Execute(std::string_view verb, std::string_view rest);
  Refusal Set(std::string_view rest);
  Refusal Slide(std::string_view rest);
  Refusal Check(std::string_view rest);
  Refusal Select(std::string_view rest);
  Refusal Script(std::string_view verb, std::string_view rest);
  void Help();

  SessionParts parts_;
};

}  // namespace console
