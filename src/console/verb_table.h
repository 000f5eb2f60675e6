// The console's actions, each said once: its name, its arguments and help as "help" lists them,
// what runs it, and what its arguments complete to. The session, "help" and Tab completion all
// read this table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_console.h"

namespace console {

class ConsoleSession;

struct Verb {
  std::string_view name;       // as typed, in lower case
  std::string_view arguments;  // as help shows them: "NAME TEXT"
  std::string_view help;
  // Runs the action on the text after the verb's single space; says why when it is refused.
  std::optional<std::string> (ConsoleSession::*run)(std::string_view rest);
  // The whole texts that the arguments can become, given what is typed of them (the caller keeps
  // those that begin with it); null where nothing completes.
  std::vector<std::string> (*complete)(const core::HostConsole& host, std::string_view typed);
};

// Every action, in the order that help lists them.
std::span<const Verb> Verbs();

// The action that a typed verb names, whatever its letter case; null for none.
const Verb* FindVerb(std::string_view typed);

// The names and captions of the shown buttons and option buttons, which a line may hold alone.
std::vector<std::string> ButtonNames(const core::HostConsole& host);

}  // namespace console
