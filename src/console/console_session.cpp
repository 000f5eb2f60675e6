/*
 * Runs typed lines against the host and reports what came of them. RunLine looks up the first word
 * as an action and calls its method, or else takes the whole line for a button's name or caption.
 * A method returns the reason for a refusal, or nothing; stopping and quitting travel through
 * stopped_ and quit_ instead, which RunLine clears before the action and reads before it looks at
 * the refusal. What changed is narrated by the methods, while refusals and completed lines are
 * recorded by RunLine. roundToPlay_ outlasts a line: a recovery sets it and a later line may clear
 * it.
 */
#include "console/console_session.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "console/name_lookup.h"
#include "console/nearest.h"
#include "console/odds_json.h"
#include "console/private_view.h"
#include "console/state_dump.h"
#include "console/visible_text.h"
#include "core/control_names.h"
#include "core/numbers.h"
#include "core/window_panels.h"
#include "game/odds.h"
#include "game/payouts.h"
#include "linkkit/code_page.h"
#include "store/recovery.h"

namespace console {
namespace {

namespace ctl = core::ctl;

// "a b c" gives "a" and "b c"; the text after the single space that follows the first word.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view line) {
  // Only one space is taken away, so further blanks stay part of the text: "a  b" gives "a" and "
  // b".
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

// "Stay On Top on" gives "Stay On Top" and "on"; blanks at the end are no word.
std::pair<std::string_view, std::string_view> LastWord(std::string_view text) {
  // For text of blanks alone the search gives npos, and npos + 1 wraps to 0, which leaves an empty
  // text. A single word such as "on" comes back as the last word, with an empty name before it.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  const auto space = text.rfind(' ');
  if (space == std::string_view::npos) return {{}, text};
  return {text.substr(0, space), text.substr(space + 1)};
}

// The whole text has to be the number: "12x" stops early, " 12" and "+12" do not start as one, and
// a value too large for long long sets the error. Each of them gives nothing.
std::optional<long long> WholeNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Turns the result of a control's use into a refusal: Done is none, and any other value becomes
// its explanation.
std::optional<std::string> Refuse(game::ControlUse use) {
  if (use == game::ControlUse::Done) return std::nullopt;
  return std::string(game::Explain(use));
}

// Why the control cannot be used as one of kind now, or nothing when it can.
std::optional<std::string> RefuseUnlessUsable(const core::HostConsole& host,
                                              const core::Control& control,
                                              core::ControlKind kind) {
  if (control.kind != kind) return Refuse(game::ControlUse::NotClickable);
  return Refuse(game::CheckUsable(host, &control));
}

// A payout field that scoring reads and that now holds no number: the operator learns it at
// once, not at "Send 2nd Spins".
void TellUnscoredPayout(Narration& narration, const core::HostConsole& host,
                        std::string_view field) {
  // The index into the control names is also the index into host.PayAmmt. A field that is not a
  // payout matches no name, so callers may pass any field.
  for (std::size_t i = 0; i < core::kPayoutFieldCount; ++i) {
    if (ctl::kPayAmmt[i].text != field) continue;
    if (const auto why = game::UnscoredPayout(host.PayAmmt, i)) {
      narration.Changed("set", *why + "; \"Send 2nd Spins\" will refuse it");
    }
  }
}

// A recovery leaves the round counter as it stands: the operator is told which round the file
// holds and what to type to play on after it.
std::optional<RoundToType> TellRoundToPlay(Narration& narration, const core::HostConsole& host) {
  // The round is read from the file in the data folder, not from the host, whose counter may say
  // something else. Without a readable summary, or with a round that is no whole number, nothing
  // is said.
  const store::RecoveryFileState file = store::SummarizeRecoveryFile(host.ports.folders.data);
  const auto* summary = std::get_if<store::SnapshotSummary>(&file);
  const std::optional<long long> held =
      summary != nullptr ? WholeNumber(summary->round) : std::nullopt;
  // The largest value is turned away because adding 1 to it below would overflow.
  if (!held || *held == std::numeric_limits<long long>::max()) return std::nullopt;
  const std::string next = std::to_string(*held + 1);
  // One line of at most 80 columns for a counter of a few digits.
  const std::string holds = "The file holds round " + summary->round;
  // Compared as text: with round 7 in the file, the counter has to read exactly "8" to count as
  // set already.
  if (host.RoundBox[0] == next) {
    narration.Line(holds + "; the round counter reads " + next + " already.");
    return std::nullopt;
  }
  narration.Line(holds + ": type \"set Round: " + next + "\" to play on (the counter reads " +
                 host.RoundBox[0] + ").");
  return RoundToType{summary->round, next};
}

// The window's own state that the buttons without a command of the round change.
struct WindowState {
  bool folded;
  bool payoutsShown;
  bool blockedShown;
  int mode;
  std::string triplesCaption;
};
// Nothing records these states by themselves, so they are read from what the buttons alter: a
// hidden mode frame means folded, and the window's height tells whether the payout panel is shown.
WindowState WindowStateOf(const core::HostConsole& host) {
  return {!host.controls[ctl::kModeFrame].visible,
          host.window.height == core::kPayoutPanelShownHeight,
          host.controls[ctl::kBlockedPanel].visible, host.mode,
          host.controls[ctl::kListTriples].caption};
}

// What a click changed of the window, in words: the console has no window to show it.
void TellWindowChanges(Narration& narration, const core::HostConsole& host,
                       const WindowState& before) {
  // Compares the state now with the one taken before the click, so a click that changes nothing
  // here says nothing.
  const WindowState after = WindowStateOf(host);
  if (after.folded != before.folded) {
    narration.Changed("window", after.folded ? "the side panels are folded away"
                                             : "the side panels are shown again");
  }
  if (after.payoutsShown != before.payoutsShown) {
    narration.Changed(
        "window", after.payoutsShown ? "the payout panel is shown" : "the payout panel is hidden");
  }
  if (after.blockedShown != before.blockedShown) {
    narration.Changed("window", after.blockedShown ? "the Deleted/Blocked panel is shown"
                                                   : "the Deleted/Blocked panel is hidden");
  }
  if (after.mode != before.mode || after.triplesCaption != before.triplesCaption) {
    // The mode is used as an index into kMode, so it has to be one of the modes that have a
    // button.
    narration.Changed("mode",
                      host.controls[ctl::kMode[static_cast<std::size_t>(after.mode)]].caption +
                          "; the triples button reads \"" + after.triplesCaption + "\"");
  }
}

constexpr std::string_view kNoScriptLink = "only the script link has a chat window to script";

// Help's column of verbs and their arguments is this wide, and at least two blanks set it off.
constexpr std::size_t kHelpColumn = 22;

}  // namespace

LineOutcome ConsoleSession::RunLine(std::string_view line) {
  // Counted before blank lines and comments are skipped, so that the number given with a refusal
  // is the line's place in the script.
  ++lineNumber_;
  // A script with CRLF line ends leaves a carriage return here, which would otherwise become part
  // of the last argument.
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#')) {
    return LineOutcome::Done;
  }
  if (parts_.piped) parts_.narration.Echo(line);
  // The test above ensures a character that is neither blank nor tab, so this search cannot give
  // npos. Blanks before the action are dropped; those after it belong to its arguments.
  const auto [typedVerb, rest] = FirstWord(line.substr(line.find_first_not_of(' ')));
  stopped_ = false;
  quit_ = false;
  const Verb* verb = FindVerb(typedVerb);
  // A caption alone presses its button, as if "click" stood before it.
  const std::string_view whole = line.substr(line.find_first_not_of(' '));
  const core::Control* button =
      verb == nullptr ? ButtonNamed(parts_.host.controls, whole) : nullptr;
  // An action wins over a button of the same name, because the button is looked up only when no
  // action was found.
  const Refusal refusal = verb != nullptr     ? (this->*verb->run)(rest)
                          : button != nullptr ? Click(button->name)
                                              : UnknownAction(whole);
  // The round to type is said until the counter reads it or the round's first spins go out.
  if (roundToPlay_ && (parts_.host.RoundBox[0] == roundToPlay_->next ||
                       parts_.host.controls[ctl::kGetHolds].enabled)) {
    roundToPlay_.reset();
  }
  // Quitting returns before anything is traced as completed.
  if (quit_) return LineOutcome::Quit;
  // A stopped command neither completed nor was refused: the front-end says how far it came.
  if (stopped_) return LineOutcome::Stopped;
  if (refusal) {
    parts_.trace.Error(*refusal, line);
    // A line number of 0 is passed when the lines do not come from a script.
    parts_.narration.Refused(parts_.piped ? lineNumber_ : 0, line, *refusal);
    return LineOutcome::Refused;
  }
  parts_.trace.Ok(line);
  return LineOutcome::Done;
}

// An unknown action, with the actions and the buttons that the line may have meant.
std::string ConsoleSession::UnknownAction(std::string_view line) const {
  const auto [typedVerb, rest] = FirstWord(line);
  std::vector<std::string> verbs;
  for (const Verb& verb : Verbs()) verbs.emplace_back(verb.name);
  // A caption typed wrong, else an action typed wrong with the rest of its line.
  std::vector<std::string> meant = NearestControls(parts_.host.controls, line, NameUse::Button);
  // Only when no button is near are the actions tried, and the rest of the line is carried over:
  // "slect plyrlist none" can suggest "select plyrlist none".
  if (meant.empty()) {
    for (const std::size_t i : NearestTexts(typedVerb, verbs, 2)) {
      meant.push_back(rest.empty() ? verbs[i] : verbs[i] + " " + std::string(rest));
    }
  }
  std::string refusal = "unknown action";
  if (!meant.empty()) refusal += "; " + DidYouMean(meant);
  return refusal + " (type help for the list)";
}

// A stopped action gives no refusal, so the caller carries on as if it were done and still tells
// what changed; RunLine then sees stopped_ and reports Stopped.
ConsoleSession::Refusal ConsoleSession::Use(game::ControlUse use) {
  if (use == game::ControlUse::Stopped) {
    stopped_ = true;
    return std::nullopt;
  }
  return Refuse(use);
}

ConsoleSession::Refusal ConsoleSession::Click(std::string_view name) {
  core::HostConsole& host = parts_.host;
  const FoundControl found = FindControl(host.controls, name, NameUse::Clickable);
  if (found.control == nullptr) return found.refusal;
  // Has to be taken before the click, as TellWindowChanges knows the earlier state only from this
  // copy.
  const WindowState before = WindowStateOf(host);
  if (Refusal refusal = Use(game::Click(host, found.control->name))) return refusal;
  TellWindowChanges(parts_.narration, host, before);
  // Tests the name of the control that was found, not the typed text, so a recovery started by its
  // caption is noticed too. The assignment also clears an earlier reminder when there is no round
  // to type.
  if (found.control->name == ctl::kAttemptRecovery.text) {
    roundToPlay_ = TellRoundToPlay(parts_.narration, host);
  }
  if (found.control->name == ctl::kStayOnTop.text) {
    parts_.narration.Changed(
        "window", host.StayOnTop ? "the window stays on top" : "the window no longer stays on top");
  }
  return std::nullopt;
}

ConsoleSession::Refusal ConsoleSession::Set(std::string_view rest) {
  core::HostConsole& host = parts_.host;
  // NAME may hold blanks: the longest leading run of words that names a field is the name, an
  // exact one before a forgiving one, and TEXT is what follows its single space.
  for (const bool exactOnly : {true, false}) {
    // For "Round: 8" the whole text is tried first, then "Round:", which names the field and
    // leaves "8" as its text. Each pass cuts one more word from the end.
    for (std::size_t end = rest.size();; end = rest.rfind(' ', end - 1)) {
      const std::string_view name = rest.substr(0, end);
      const core::Control* field = MatchControl(host.controls, name, NameUse::TextField, exactOnly);
      if (field != nullptr) {
        // A field that matches but cannot be used ends the search with its refusal; no shorter
        // name is tried.
        if (Refusal refusal = RefuseUnlessUsable(host, *field, core::ControlKind::TextField)) {
          return refusal;
        }
        // Without anything after the name the text is empty, so "set Round:" clears the field.
        const std::string_view text = end < rest.size() ? rest.substr(end + 1) : std::string_view();
        std::string& value = *host.TextField(field->name);
        // value refers to the host's own text, so this line makes the change; the old text is kept
        // for the message.
        const std::string previous = std::exchange(value, std::string(text));
        std::string label = LabelOf(host.controls, field->name);
        if (label.ends_with(':')) label.pop_back();  // "Round:" reads "Round (RoundBox(0))"
        std::string change = label.empty() ? field->name : label + " (" + field->name + ")";
        change.append(": \"").append(previous).append("\" ");
        change.append(parts_.narration.Marks().arrow).append(" \"").append(value).append("\"");
        parts_.narration.Changed("set", change);
        TellUnscoredPayout(parts_.narration, host, field->name);
        return std::nullopt;
      }
      // Stops at 0 as well, because end - 1 would wrap around there and start the search over from
      // the end.
      if (end == 0 || end == std::string_view::npos) break;
    }
  }
  // Nothing names a field: the nearest to the whole, else to all but the last word, which is most
  // likely the text.
  const std::string_view name = LastWord(rest).first;
  const bool wholeIsNear = !NearestControls(host.controls, rest, NameUse::TextField).empty();
  return FindControl(host.controls, name.empty() || wholeIsNear ? rest : name, NameUse::TextField)
      .refusal;
}

// The value is the last word, so the slider's name may hold blanks.
ConsoleSession::Refusal ConsoleSession::Slide(std::string_view rest) {
  const auto [name, valueText] = LastWord(rest);
  core::HostConsole& host = parts_.host;
  const FoundControl found = FindControl(host.controls, name, NameUse::Slider);
  if (found.control == nullptr) return found.refusal;
  if (Refusal refusal = RefuseUnlessUsable(host, *found.control, core::ControlKind::Slider)) {
    return refusal;
  }
  const std::string& slider = found.control->name;
  // Read before SetSlider overwrites it. A slider that is neither the delay nor the devil one is
  // taken to be the third, here and in the readout below.
  const int previous = slider == ctl::kDelaySlider.text   ? host.HScroll1().value
                       : slider == ctl::kDevilSlider.text ? host.HScroll2().value
                                                          : host.HScroll3().value;
  const auto value = WholeNumber(valueText);
  // The bounds are tested before the cast to int, which could otherwise turn a huge number into
  // one that fits. SetSlider is reached only with a value that passed, and its own refusal gives
  // the same message.
  if (!value || *value < INT32_MIN || *value > INT32_MAX ||
      !host.SetSlider(slider, static_cast<int>(*value))) {
    return "the value is not a whole number within the slider's range";
  }
  // Taken after the change, so the readout shows what the new position means.
  const std::string readout = slider == ctl::kDelaySlider.text   ? host.Label6() + " s delay"
                              : slider == ctl::kDevilSlider.text ? "devil x" + host.DevilLbl()
                                                                 : "wild x" + host.WildLbl();
  parts_.narration.Changed("slide", slider + ": " + std::to_string(previous) + " " +
                                        std::string(parts_.narration.Marks().arrow) + " " +
                                        std::to_string(*value) + " (" + readout + ")");
  return std::nullopt;
}

// Works by clicking the mode's button, so it is refused and narrated as that click would be. The
// test is on the exact text, which makes the digit a valid index: "2" gives kMode[2].
ConsoleSession::Refusal ConsoleSession::Mode(std::string_view rest) {
  if (rest != "0" && rest != "1" && rest != "2") return "the mode is 0, 1 or 2";
  return Click(ctl::kMode[static_cast<std::size_t>(rest[0] - '0')].text);
}

// The state is the last word and is checked before the control is looked up, so a missing "on" or
// "off" is reported first.
ConsoleSession::Refusal ConsoleSession::Check(std::string_view rest) {
  const auto [name, typedState] = LastWord(rest);
  const std::string state = Folded(typedState);
  if (state != "on" && state != "off") return "say on or off";
  core::HostConsole& host = parts_.host;
  const FoundControl found = FindControl(host.controls, name, NameUse::AnyControl);
  if (found.control == nullptr) return found.refusal;
  if (Refusal refusal = Use(game::SetCheck(host, found.control->name, state == "on"))) {
    return refusal;
  }
  parts_.narration.Changed("check", found.control->caption + ": " + state);
  return std::nullopt;
}

// The list is the first word and so cannot be given by a name with blanks; the item is all that
// follows and can hold them.
ConsoleSession::Refusal ConsoleSession::Select(std::string_view rest) {
  const auto [typedList, item] = FirstWord(rest);
  core::HostConsole& host = parts_.host;
  const FoundControl found = FindControl(host.controls, typedList, NameUse::List);
  if (found.control == nullptr) return found.refusal;
  core::StateList* list = host.List(found.control->name);
  if (list == nullptr || !list->IsSelectable()) return Refuse(game::ControlUse::NotClickable);
  if (const auto use = game::CheckUsable(host, found.control); use != game::ControlUse::Done) {
    return Refuse(use);
  }
  std::optional<std::ptrdiff_t> position;
  // "none" and numbers are tried before names, so an item called "12" is not found by its name:
  // "12" means position 12. A number out of range leaves the position unset and is refused,
  // without a search by name.
  if (Folded(item) == "none") {
    position = -1;
  } else if (const auto number = WholeNumber(item)) {
    if (*number >= 0 && *number < list->Count()) position = static_cast<std::ptrdiff_t>(*number);
  } else {
    const auto& items = list->Items();
    const auto named = std::find(items.begin(), items.end(), item);
    if (named != items.end()) position = named - items.begin();
  }
  if (!position) {
    return "the list has no item at that position or of that name" +
           Suggestions(item, list->Items(), true);
  }
  list->Select(*position);
  // Position -1 is the empty selection and has no item to name, so it is written as "none".
  parts_.narration.Changed("select", found.control->name + ": " +
                                         (*position < 0 ? std::string("none")
                                                        : std::to_string(*position) + " (" +
                                                              list->Item(*position) + ")"));
  return std::nullopt;
}

// Like the other chat actions, it needs the script link and is refused without one. The text is
// converted to the code page before it is handed over.
ConsoleSession::Refusal ConsoleSession::Chat(std::string_view text) {
  if (parts_.script == nullptr) return std::string(kNoScriptLink);
  parts_.script->AppendLine(linkkit::ToCodePage(text));
  return std::nullopt;
}

ConsoleSession::Refusal ConsoleSession::ChatRaw(std::string_view json) {
  if (parts_.script == nullptr) return std::string(kNoScriptLink);
  // With exceptions turned off, text that does not parse gives a discarded value. That is not a
  // string either, so the next line refuses both cases. Being JSON, the argument can carry line
  // breaks as escapes, which a typed line cannot hold.
  const Json text = Json::parse(json, nullptr, false);
  if (!text.is_string()) return "chatraw takes one JSON string";
  parts_.script->SetText(linkkit::ToCodePage(text.get<std::string>()));
  return std::nullopt;
}

ConsoleSession::Refusal ConsoleSession::Status(std::string_view text) {
  if (parts_.script == nullptr) return std::string(kNoScriptLink);
  parts_.script->QueueStatus(linkkit::ToCodePage(text));
  return std::nullopt;
}

ConsoleSession::Refusal ConsoleSession::Show(std::string_view part) {
  const std::optional<std::string> view =
      PrivateView(parts_.host, Folded(part), parts_.narration.Marks());
  if (!view) return "show takes players, payouts, settings or nothing";
  // A pager that returns true has shown the view; when there is none, or it returns false, the
  // view goes to the narration instead.
  if (parts_.page && parts_.page(VisibleText(*view))) return std::nullopt;
  parts_.narration.Line(*view);
  return std::nullopt;
}

// "dump" and "dump PART": the whole state, or the part that a name picks; a control may be named
// by its caption as well.
ConsoleSession::Refusal ConsoleSession::Dump(std::string_view part) {
  // The names within the state are tried first, and a control's caption only when they give null.
  // A part that neither finds is refused, with near names suggested.
  Json state = DumpState(parts_.host);
  if (part.find_first_not_of(' ') != std::string_view::npos) {
    Json picked = StatePart(state, part);
    if (picked.is_null()) {
      const core::Control* control =
          MatchControl(parts_.host.controls, part, NameUse::AnyControl, false);
      if (control != nullptr) picked = StatePart(state, control->name);
    }
    if (picked.is_null()) {
      return "dump takes lists, fields, controls, or the name of a list, field or control" +
             Suggestions(part, StatePartNames(state), false);
    }
    state = std::move(picked);
  }
  // Writing out the state is skipped when nobody reads the narration. It has to come before the
  // trace call, which moves the state away.
  if (parts_.narration.IsOn()) {
    parts_.narration.State(state.dump(2, ' ', false, Json::error_handler_t::replace));
  }
  parts_.trace.State(std::move(state));
  return std::nullopt;
}

// "odds" and "odds SCORE": the odds of one round for a player at that score.
ConsoleSession::Refusal ConsoleSession::Odds(std::string_view score) {
  const core::HostConsole& host = parts_.host;
  // The score of 0 only fills the place; both branches below set it or return.
  game::OddsSettings settings{host.PayAmmt, host.mode, game::ReadMultipliers(host), 0};
  if (score.empty()) {
    const auto startPoint = core::ReadNumber(host.PayAmmt[core::kStartPointField]);
    if (!startPoint) return "the Start Point is not a number";
    // A Start Point may have a fraction, while the odds take a whole score, so it is rounded down.
    // A typed score has to be whole already.
    settings.score = core::RoundDown(*startPoint);
  } else {
    const auto value = WholeNumber(score);
    if (!value) return "the score is not a whole number";
    settings.score = *value;
  }
  const auto computed = game::ComputeOdds(settings);
  // The computation answers with a text when a setting it needs is not a number, and that text
  // becomes the refusal.
  if (const auto* notANumber = std::get_if<std::string>(&computed)) return *notANumber;
  const auto& odds = std::get<game::RoundOdds>(computed);
  parts_.trace.Odds(OddsToJson(odds));
  if (parts_.narration.IsOn()) parts_.narration.Odds(odds);
  return std::nullopt;
}

ConsoleSession::Refusal ConsoleSession::Help(std::string_view /*rest*/) {
  // Without a stream to write to, help does nothing and still counts as done.
  if (parts_.help == nullptr) return std::nullopt;
  std::ostream& out = *parts_.help;
  out << "Actions, one a line (names and captions match whatever their case and blanks):\n";
  for (const Verb& verb : Verbs()) {
    std::string usage(verb.name);
    if (!verb.arguments.empty()) usage.append(" ").append(verb.arguments);
    // Pads to 22 columns, or further for long usage: 10 characters are filled up to 22, while 25
    // become 27, so that two blanks still part them from the help text.
    usage.resize(std::max(usage.size() + 2, kHelpColumn), ' ');
    out << "  " << usage << verb.help << '\n';
  }
  std::string caption("CAPTION");
  caption.resize(kHelpColumn, ' ');
  out << "  " << caption << "a button's caption or name alone presses it: Get Regs\n"
      << "A line that is neither an action nor a button is refused";
  out << (parts_.piped ? " (and the script then ends with status 1).\n" : ".\n");
  out << "Buttons enabled now:";
  // Lists only buttons that are both visible and enabled, so the answer changes as the round goes
  // on.
  for (const core::Control& control : parts_.host.controls.All()) {
    if (control.kind == core::ControlKind::Button && parts_.host.controls.IsVisible(control) &&
        parts_.host.controls.IsEnabled(control)) {
      out << "\n  " << control.caption << " (" << control.name << ")";
    }
  }
  out << '\n' << parts_.filesNote << '\n' << std::flush;
  return std::nullopt;
}

// Only sets the flag; RunLine turns it into the Quit outcome, and ending the session is left to
// its caller.
ConsoleSession::Refusal ConsoleSession::Quit(std::string_view /*rest*/) {
  quit_ = true;
  return std::nullopt;
}

}  // namespace console
