/*
 * Wires the fakes and temporary folders into a HostConsole, brings it to a known state for a test,
 * and turns calls and file texts into readable failure output.
 */
#include "support/test_host.h"

#include "core/lifecycle.h"
#include "link/link_session.h"

namespace testing_support {

void PrintTo(const LinkCall& call, std::ostream* out) {
  *out << call.call << "(";
  for (std::size_t i = 0; i < call.args.size(); ++i)
    *out << (i ? ", " : "") << '"' << call.args[i] << '"';
  *out << ")";
}

// A backslash already in the text is not doubled, so the result is for reading, not for parsing
// back.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      shown += c;
    }
  }
  return shown;
}

// host is the last member of TestHost, so the ports and folders it is given are built before it
// and destroyed after it.
TestHost::TestHost()
    : host(std::make_unique<core::HostConsole>(
          core::HostPorts{link, clock, random, messages, windows,
                          core::Folders{Held(data.Path()), Held(scratch.Path())}})) {}

void TestHost::Start() {
  core::StartUp(*host, hostlink::OpenLink);
  link.calls.clear();
}

void TestHost::Roster(std::initializer_list<std::pair<const char*, const char*>> players) {
  host->plyrlist.Clear();
  host->scorelist.Clear();
  // Both lists grow together, so one index means the same player in each.
  for (const auto& [name, score] : players) {
    host->plyrlist.Append(name);
    host->scorelist.Append(score);
  }
}

}  // namespace testing_support
