#include "console/console_session.h"

#include <charconv>
#include <string>

#include "console/odds_json.h"
#include "console/state_dump.h"
#include "core/numbers.h"
#include "game/command_table.h"
#include "game/odds.h"
#include "link/code_page.h"

namespace console {
namespace {

// "a b c" gives "a" and "b c"; the text after the single space that follows the first word.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

// "Stay On Top on" gives "Stay On Top" and "on".
std::pair<std::string_view, std::string_view> LastWord(std::string_view text) {
  const auto space = text.rfind(' ');
  if (space == std::string_view::npos) return {{}, text};
  return {text.substr(0, space), text.substr(space + 1)};
}

std::optional<long long> WholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> Refuse(game::ControlUse use) {
  if (use == game::ControlUse::Done) return std::nullopt;
  return std::string(game::Explain(use));
}

// Why the control cannot be used as one of kind now, or nothing when it can.
std::optional<std::string> RefuseUnlessUsable(const core::HostConsole& host,
                                              const core::Control* control,
                                              core::ControlKind kind) {
  if (control != nullptr && control->kind != kind) return Refuse(game::ControlUse::NotClickable);
  return Refuse(game::CheckUsable(host, control));
}

// "odds" and "odds SCORE": the odds of one round for a player at that score.
std::optional<std::string> Odds(const SessionParts& parts, std::string_view scoreText) {
  std::int64_t score = 0;
  if (scoreText.empty()) {
    const auto startPoint = core::ReadNumber(parts.host.PayAmmt[core::kStartPointField]);
    if (!startPoint) return "the Start Point is not a number";
    score = core::RoundDown(*startPoint);
  } else {
    const auto value = WholeNumber(scoreText);
    if (!value) return "the score is not a whole number";
    score = *value;
  }
  const game::RoundOdds odds = game::ComputeOdds(parts.host, score);
  parts.trace.Odds(OddsToJson(odds));
  if (parts.narration.IsOn()) parts.narration.Odds(odds);
  return std::nullopt;
}

constexpr std::string_view kActions =
    "Actions, one a line:\n"
    "  click NAME            press a button, option button or check box (name or caption)\n"
    "  set NAME TEXT         type TEXT into a text field, e.g. set PayAmmt(17) 250\n"
    "  slide NAME VALUE      move HScroll1 (1-10), HScroll2 (0-9) or HScroll3 (1-14)\n"
    "  mode N                choose game mode 0, 1 or 2\n"
    "  check NAME on|off     set a check box and run its click\n"
    "  select LIST N|none    select an item of plyrlist or dellist\n"
    "  chat TEXT             script link: the chat window gains a line\n"
    "  chatraw JSON          script link: the chat window's whole text becomes a JSON string\n"
    "  status TEXT           script link: the next send reports this link status\n"
    "  dump                  write the whole state\n"
    "  odds [SCORE]          the odds of one round at SCORE (the Start Point if left out)\n"
    "  help                  this list\n"
    "  quit                  shut the host down\n";

}  // namespace

LineOutcome ConsoleSession::RunLine(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#')) {
    return LineOutcome::Done;
  }
  const auto [verb, rest] = FirstWord(line);
  if (verb == "quit") return LineOutcome::Quit;
  stopped_ = false;
  const Refusal refusal = Execute(verb, rest);
  // A stopped command neither completed nor was refused: the front-end says how far it came.
  if (stopped_) return LineOutcome::Stopped;
  if (refusal) {
    parts_.trace.Error(*refusal, line);
    parts_.narration.Refused(line, *refusal);
    return LineOutcome::Refused;
  }
  parts_.trace.Ok(line);
  return LineOutcome::Done;
}

ConsoleSession::Refusal ConsoleSession::Use(game::ControlUse use) {
  if (use == game::ControlUse::Stopped) {
    stopped_ = true;
    return std::nullopt;
  }
  return Refuse(use);
}

ConsoleSession::Refusal ConsoleSession::Execute(std::string_view verb, std::string_view rest) {
  core::HostConsole& host = parts_.host;
  if (verb == "click") return Use(game::Click(host, rest));
  if (verb == "set") return Set(rest);
  if (verb == "slide") return Slide(rest);
  if (verb == "check") return Check(rest);
  if (verb == "select") return Select(rest);
  if (verb == "mode") {
    if (rest != "0" && rest != "1" && rest != "2") return "the mode is 0, 1 or 2";
    return Use(game::Click(host, core::ctl::kMode[static_cast<std::size_t>(rest[0] - '0')].text));
  }
  if (verb == "chat" || verb == "chatraw" || verb == "status") return Script(verb, rest);
  if (verb == "dump") {
    Json state = DumpState(host);
    if (parts_.narration.IsOn()) {
      parts_.narration.State(state.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    parts_.trace.State(std::move(state));
    return std::nullopt;
  }
  if (verb == "odds") return Odds(parts_, rest);
  if (verb == "help") {
    Help();
    return std::nullopt;
  }
  return "unknown action; type help for the list";
}

ConsoleSession::Refusal ConsoleSession::Set(std::string_view rest) {
  const auto [name, text] = FirstWord(rest);
  core::HostConsole& host = parts_.host;
  const core::Control* control = host.controls.Find(name);
  if (Refusal refusal = RefuseUnlessUsable(host, control, core::ControlKind::TextField)) {
    return refusal;
  }
  *host.TextField(control->name) = text;
  return std::nullopt;
}

ConsoleSession::Refusal ConsoleSession::Slide(std::string_view rest) {
  const auto [name, valueText] = LastWord(rest);
  core::HostConsole& host = parts_.host;
  const core::Control* control = host.controls.Find(name);
  if (Refusal refusal = RefuseUnlessUsable(host, control, core::ControlKind::Slider)) {
    return refusal;
  }
  const auto value = WholeNumber(valueText);
  if (!value || *value < INT32_MIN || *value > INT32_MAX ||
      !host.SetSlider(control->name, static_cast<int>(*value))) {
    return "the value is not a whole number within the slider's range";
  }
  return std::nullopt;
}

ConsoleSession::Refusal ConsoleSession::Check(std::string_view rest) {
  const auto [name, state] = LastWord(rest);
  if (state != "on" && state != "off") return "say on or off";
  return Use(game::SetCheck(parts_.host, name, state == "on"));
}

ConsoleSession::Refusal ConsoleSession::Select(std::string_view rest) {
  const auto [name, positionText] = LastWord(rest);
  core::HostConsole& host = parts_.host;
  const core::Control* control = host.controls.Find(name);
  core::StateList* list = control != nullptr ? host.List(control->name) : nullptr;
  if (control != nullptr && (list == nullptr || !list->IsSelectable())) {
    return Refuse(game::ControlUse::NotClickable);
  }
  if (const auto use = game::CheckUsable(host, control); use != game::ControlUse::Done) {
    return Refuse(use);
  }
  if (positionText == "none") {
    list->Select(-1);
    return std::nullopt;
  }
  const auto position = WholeNumber(positionText);
  if (!position || *position < 0 || !list->Select(static_cast<std::ptrdiff_t>(*position))) {
    return "the list has no item at that position";
  }
  return std::nullopt;
}

ConsoleSession::Refusal ConsoleSession::Script(std::string_view verb, std::string_view rest) {
  scriptlink::ScriptLink* script = parts_.script;
  if (script == nullptr) return "only the script link has a chat window to script";
  if (verb == "chat") {
    script->AppendLine(hostlink::ToCodePage(rest));
  } else if (verb == "status") {
    script->QueueStatus(hostlink::ToCodePage(rest));
  } else {
    const Json text = Json::parse(rest, nullptr, false);
    if (!text.is_string()) return "chatraw takes one JSON string";
    script->SetText(hostlink::ToCodePage(text.get<std::string>()));
  }
  return std::nullopt;
}

void ConsoleSession::Help() {
  if (parts_.help == nullptr) return;
  std::ostream& out = *parts_.help;
  out << kActions << "Buttons enabled now:";
  for (const core::Control& control : parts_.host.controls.All()) {
    if (control.kind == core::ControlKind::Button && parts_.host.controls.IsVisible(control) &&
        parts_.host.controls.IsEnabled(control)) {
      out << "\n  " << control.caption << " (" << control.name << ")";
    }
  }
  out << '\n' << parts_.filesNote << '\n' << std::flush;
}

}  // namespace console
