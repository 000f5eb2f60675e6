// The chat window's text, as the link hands it over, read into the transcript; then every line,
// and the raw input itself (any bytes, UTF-8 or not), read as an ESP line and a hold reply.
// Each transcript item must be a line of the text as a plain model cuts it, the parsers must
// keep to their rules, counting characters, not bytes, for the hold places, and registration
// must take each requester once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "fuzz_host.h"
#include "link/machine_messages.h"
#include "link/read_chat.h"
#include "linkkit/code_page.h"
#include "players/registration.h"

namespace {

using fuzzing::Require;

std::string_view Trim(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

// The non-blank lines of a text: each ends at CR LF or at a lone CR, a lone LF stays inside.
std::vector<std::string> ModelLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') {
      line += bytes[i];
      continue;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    if (!Trim(line).empty()) lines.push_back(linkkit::FromCodePage(line));
    line.clear();
  }
  return lines;
}

// An empty part may point anywhere.
bool Within(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

// The hold flags by the rule, on a valid UTF-8 text: the characters 7, 9 and 11 places after the
// "I" of the first "I hold", each an ASCII digit. A character starts at every byte that is not a
// continuation byte.
std::optional<std::array<char, 3>> ModelHolds(std::string_view remainder) {
  const std::size_t key = remainder.find("I hold");
  if (key == std::string_view::npos) return std::nullopt;
  std::vector<std::size_t> starts;
  for (std::size_t at = key; at < remainder.size(); ++at) {
    if ((static_cast<unsigned char>(remainder[at]) & 0xC0) != 0x80) starts.push_back(at);
  }
  std::array<char, 3> flags{};
  for (std::size_t flag = 0; flag < flags.size(); ++flag) {
    const std::size_t place = 7 + 2 * flag;
    if (place >= starts.size()) return std::nullopt;
    const char c = remainder[starts[place]];
    if (c < '0' || c > '9') return std::nullopt;
    flags[flag] = c;
  }
  return flags;
}

void CheckEspLine(std::string_view line, bool validUtf8) {
  const auto esp = hostlink::ParseEspLine(line);
  const std::string_view trimmed = Trim(line);
  Require(esp.has_value() == trimmed.starts_with("ESP from "),
          "an ESP line is one with the prefix");
  if (!esp) return;
  Require(esp->trimmed == trimmed && Within(esp->trimmed, line), "the ESP line is trimmed");
  Require(esp->remainder == Trim(trimmed.substr(9)) && Within(esp->remainder, trimmed),
          "the remainder follows the prefix, trimmed");
  const std::size_t colon = esp->remainder.find(':');
  Require(esp->sender.has_value() == (colon != std::string_view::npos),
          "a sender exactly when the remainder holds a colon");
  if (esp->sender) {
    Require(*esp->sender == Trim(esp->remainder.substr(0, colon)) &&
                Within(*esp->sender, esp->remainder),
            "the sender stands before the first colon, trimmed");
  }
  const auto holds = hostlink::ParseHoldReply(esp->remainder);
  if (validUtf8) {
    Require(holds == ModelHolds(esp->remainder), "hold flags at the 7th, 9th and 11th character");
  } else if (holds) {
    Require(std::all_of(holds->begin(), holds->end(), [](char c) { return c >= '0' && c <= '9'; }),
            "hold flags are digits");
  }
}

// "Get Regs" on the transcript, twice: the roster must be each sender of a "Register me!" ESP
// once, but for empty names and names holding a control character, and the second pass must
// change nothing and tell the operator nothing new.
void CheckRegistrations(fuzzing::FuzzHost& fuzz) {
  core::HostConsole& host = fuzz.host;
  for (core::StateList* list : {&host.plyrlist, &host.scorelist, &host.avylist}) list->Clear();
  host.refusedNames.clear();
  fuzz.messages.boxes.clear();
  std::set<std::string> expected;
  for (const std::string& line : host.WAList.Items()) {
    const auto esp = hostlink::ParseEspLine(line);
    if (!esp || !hostlink::IsRegistrationRequest(*esp) || !esp->sender) continue;
    if (!esp->sender->empty() && !core::HasControlCharacter(*esp->sender)) {
      expected.emplace(*esp->sender);
    }
  }
  players::CollectRegistrations(host);
  const std::vector<std::string> roster = host.plyrlist.Items();
  Require(std::set<std::string>(roster.begin(), roster.end()) == expected &&
              roster.size() == expected.size(),
          "the roster is every registering name once");
  Require(fuzzing::RosterListsAligned(host), "each player has a score");
  const std::size_t boxes = fuzz.messages.boxes.size();
  players::CollectRegistrations(host);
  Require(host.plyrlist.Items() == roster && fuzz.messages.boxes.size() == boxes,
          "a second pass over the same transcript changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzzing::AsText(data, size);
  // One host for the run: a read replaces the transcript; the host's name and the lists that
  // registration fills are reset for each input.
  static fuzzing::FuzzHost fuzz;
  fuzz.host.hostieName = "Unknown";
  // The link hands over a C string: the text ends at its first NUL.
  fuzz.link.text = std::string(input.substr(0, input.find('\0')));
  hostlink::ReadChat(fuzz.host);

  const std::vector<std::string> expected = ModelLines(fuzz.link.text + "\r\n");
  Require(fuzz.host.WAList.Items() == expected, "the transcript holds the text's non-blank lines");
  std::string hostName = "Unknown";
  for (const std::string& line : expected) {
    const std::size_t colon = line.find(':');
    if (line.find(hostlink::kTranscriptKey) != std::string::npos && colon != std::string::npos) {
      hostName = Trim(std::string_view(line).substr(0, colon));
    }
  }
  Require(fuzz.host.hostieName == hostName, "the host's name comes from the last banner line");

  for (const std::string& line : fuzz.host.WAList.Items()) CheckEspLine(line, true);
  CheckEspLine(input, false);
  CheckRegistrations(fuzz);
  return 0;
}
