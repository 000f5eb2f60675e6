// A host on the script link driven through the console session, its trace kept as lines.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_ports.h"
#include "console/console_session.h"
#include "core/lifecycle.h"
#include "link/link_session.h"
#include "script_link/script_link.h"
#include "support/test_host.h"

namespace testing_support {

// Builds a whole host in memory for a test: lines given to Run go through the console session to
// the host, whose calls, waits and sends come back as trace lines. The trace goes to traceText and
// the readable narration to human. Members are built in declaration order and destroyed in
// reverse, so the streams, clock and folders must stay above host, and host above session.
struct ConsoleHost {
  ConsoleHost();
  // Runs the lines and returns the trace lines they wrote.
  std::vector<std::string> Run(std::initializer_list<std::string> lines);
  // Runs one line and returns its trace as JSON objects.
  std::vector<console::Json> RunJson(const std::string& line);

  std::ostringstream traceText;
  std::ostringstream human;
  console::Trace trace{&traceText};
  console::Narration narration{&human};
  scriptlink::ScriptLink script{"Keeper"};
  core::VirtualClock virtualClock;
  console::TracedClock clock{virtualClock, trace};
  QueueRandom random;
  console::ConsoleOperator messages{trace, narration};
  console::ConsoleWindowSystem windows{trace};
  console::ConsoleLinkObserver observer{trace, narration};
  TempFolder data;
  TempFolder scratch;
  core::HostConsole host{core::HostPorts{
      script, clock, random, messages, windows,
      core::Folders{testing_support::Held(data.Path()), testing_support::Held(scratch.Path())},
      &observer}};
  std::ostringstream help;
  console::ConsoleSession session{
      console::SessionParts{host, trace, narration, &script, &help, "files note"}};
};

inline ConsoleHost::ConsoleHost() {
  core::StartUp(host, hostlink::OpenLink);
  // Run empties only traceText too; human and help keep growing over a test's runs.
  traceText.str("");
}

inline std::vector<std::string> ConsoleHost::Run(std::initializer_list<std::string> lines) {
  traceText.str("");
  // The outcome is dropped, so lines after a refused one, or after quit, still run.
  for (const std::string& line : lines) session.RunLine(line);
  std::vector<std::string> written;
  std::istringstream in(traceText.str());
  for (std::string line; std::getline(in, line);) written.push_back(line);
  return written;
}

inline std::vector<console::Json> ConsoleHost::RunJson(const std::string& line) {
  std::vector<console::Json> events;
  // A trace line that is not JSON makes parse throw, which fails the test.
  for (const std::string& written : Run({line})) events.push_back(console::Json::parse(written));
  return events;
}

}  // namespace testing_support
