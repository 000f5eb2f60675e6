// Whatever the operator can type, one action a line, into the console of a host on the script
// link, whose "chat" lines stand in for the room. No action may crash the host or throw, the
// lists must stay beside the roster, and the readable output must show every control character
// escaped.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console_ports.h"
#include "console/console_session.h"
#include "console/narration.h"
#include "console/trace.h"
#include "core/clocks.h"
#include "core/lifecycle.h"
#include "core/random_source.h"
#include "core/text.h"
#include "fuzz_host.h"
#include "link/link_session.h"
#include "script_link/script_link.h"

namespace {

using fuzzing::Require;

// At most this many actions an input, so that one input stays quick.
constexpr int kMostLines = 24;

struct ConsoleHost {
  std::ostringstream traceText;
  std::ostringstream readable;
  console::Trace trace{&traceText};
  console::Narration narration{&readable};
  scriptlink::ScriptLink script{"Keeper"};
  core::VirtualClock fastClock{43200.0, core::VirtualClock::WaitRecord::Dropped};
  console::TracedClock clock{fastClock, trace};
  core::StandardRandom random{1};
  console::ConsoleOperator messages{trace, narration};
  console::ConsoleWindowSystem windows{trace};
  console::ConsoleLinkObserver observer{trace, narration};
  core::HostConsole host{core::HostPorts{script, clock, random, messages, windows,
                                         fuzzing::EmptyFolders(), &observer}};
  std::ostringstream help;
  console::ConsoleSession session{
      console::SessionParts{host, trace, narration, &script, &help, "files", true}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzzing::AsText(data, size);
  ConsoleHost console;
  core::StartUp(console.host, hostlink::OpenLink);
  for (int lines = 0; !input.empty() && lines < kMostLines; ++lines) {
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    if (console.session.RunLine(line) == console::LineOutcome::Quit) break;
    Require(fuzzing::RosterListsAligned(console.host), "the lists stand beside the roster");
  }
  // The room's texts reach the readable output, where a control character could take the
  // operator's terminal over: each must show escaped.
  const std::string readable = console.readable.str();
  for (std::size_t at = 0; at < readable.size(); ++at) {
    Require(core::ControlCharacterLength(readable, at, true) == 0,
            "the readable output holds no control character but the line feed");
  }
  return 0;
}
