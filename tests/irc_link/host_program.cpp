/*
 * Drives the host through its console and judges what it did from the JSON lines of its trace
 * file. Do types a line and then polls until the trace holds as many answers as actions were
 * typed, so the trace is the only channel back. Each query reads the whole file again and keeps no
 * parsed copy.
 */
#include "irc_link/host_program.h"

#include <sstream>

namespace irctest {

// trace_ is declared before process_ and so is ready when the arguments take its path.
HostProgram::HostProgram(const std::filesystem::path& folder,
                         const std::vector<std::string>& environment)
    : trace_(folder / "trace.jsonl"),
      process_({SPINVANE_PROGRAM, "--console", "--link", std::string("lib:") + SPINVANE_IRC_PLUGIN,
                "--trace", trace_.string(), "--data-dir", (folder / "data").string()},
               environment, folder / "host.log") {}

std::vector<nlohmann::json> HostProgram::Trace() const {
  std::vector<nlohmann::json> events;
  std::istringstream lines(ReadWhole(trace_));
  for (std::string line; std::getline(lines, line);) {
    // The line being written may be cut short; only whole lines count.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    // Parsing without exceptions turns a cut line into a discarded value; a later call sees it
    // whole.
    if (!event.is_discarded()) events.push_back(std::move(event));
  }
  return events;
}

std::size_t HostProgram::Answers() const {
  std::size_t answers = 0;
  for (const nlohmann::json& event : Trace()) {
    if (event.contains("ok") || event.contains("error")) ++answers;
  }
  return answers;
}

bool HostProgram::Do(const std::string& action, std::chrono::seconds timeout) {
  process_.WriteLine(action);
  // Answers are matched by count alone: the third action waits for three events holding "ok" or
  // "error", so a refusal ends the wait too.
  ++answers_;
  return WaitUntil([this] { return Answers() >= answers_; }, timeout);
}

int HostProgram::Quit() {
  process_.WriteLine("quit");
  process_.CloseInput();
  // -1 stands for a host still running after 20 seconds.
  return process_.Wait(std::chrono::seconds(20)).value_or(-1);
}

std::vector<std::string> HostProgram::EspsTo(const std::string& target) const {
  std::vector<std::string> texts;
  for (const nlohmann::json& event : Trace()) {
    if (event.value("call", "") != "DapiCommunicate") continue;
    const nlohmann::json& args = event["args"];
    if (args[1] == 2 && args[2] == target) texts.push_back(args[3]);
  }
  return texts;
}

nlohmann::json HostProgram::LastState() const {
  nlohmann::json state;
  for (const nlohmann::json& event : Trace()) {
    // Later states overwrite earlier ones; with no state in the trace the result is a JSON null.
    if (event.contains("state")) state = event["state"];
  }
  return state;
}

}  // namespace irctest
