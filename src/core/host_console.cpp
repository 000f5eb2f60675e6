/*
 * Finds the console's state by window name: each lookup compares the name with the known ones and
 * returns a pointer to the live member, so that the caller reads and writes the state itself, or
 * null for a name it does not know. Sliders are the exception, set through a checked call that
 * also rewrites their read-outs.
 */
#include "core/host_console.h"

#include "core/numbers.h"

namespace core {
namespace {

// The field of an indexed group of text fields that a name stands for, or null.
template <std::size_t N>
std::string* FieldNamed(std::string_view name, const std::array<ControlName, N>& names,
                        std::array<std::string, N>& fields) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i].text == name) return &fields[i];
  }
  return nullptr;
}

}  // namespace

bool HostConsole::SetSlider(std::string_view name, int value) {
  Slider* slider = nullptr;
  if (name == ctl::kDelaySlider.text) slider = &delay_;
  if (name == ctl::kDevilSlider.text) slider = &devil_;
  if (name == ctl::kWildSlider.text) slider = &wild_;
  // Range and name are both tested before anything changes, and the bounds are included: the delay
  // slider takes 1 to 10.
  if (slider == nullptr || value < slider->min || value > slider->max) return false;
  slider->value = value;
  // The delay slider counts tenths of a second, so 2 shows as 0.2. All three read-outs are
  // rewritten, whichever slider moved.
  controls[ctl::kDelayReadout].caption = NumberToText(delay_.value / 10.0);
  controls[ctl::kWildReadout].caption = WholeToText(wild_.value);
  controls[ctl::kDevilReadout].caption = WholeToText(devil_.value);
  return true;
}

std::string* HostConsole::TextField(std::string_view name) {
  if (name == ctl::kChatText.text) return &worldsawaytext.Edit();
  if (name == ctl::kHostName.text) return &hostieName;
  if (auto* field = FieldNamed(name, ctl::kPayAmmt, PayAmmt)) return field;
  if (auto* field = FieldNamed(name, ctl::kRoundBox, RoundBox)) return field;
  return FieldNamed(name, ctl::kSlot, Slot);
}

StateList* HostConsole::List(std::string_view name) {
  for (const NamedList& list : NamedLists()) {
    // The table holds pointers to members, not lists, so one static table serves every console and
    // this supplies the object.
    if (list.name == name) return &(this->*list.member);
  }
  return nullptr;
}

bool* HostConsole::Check(std::string_view name) {
  // Each flag stands alone: setting firstspin through its pointer leaves secondspin as it was.
  if (name == ctl::kFirstSpin.text) return &firstspin;
  if (name == ctl::kSecondSpin.text) return &secondspin;
  if (name == ctl::kIsResend.text) return &IsResend;
  if (name == ctl::kCalculateScores.text) return &CalculateScores;
  if (name == ctl::kUseRecoveryFile.text) return &RecCheck;
  if (name == ctl::kStayOnTop.text) return &StayOnTop;
  return nullptr;
}

const std::array<NamedList, 16>& NamedLists() {
  using H = HostConsole;
  static const std::array<NamedList, 16> lists{{
      {ctl::kRoster.text, &H::plyrlist},
      {ctl::kScores.text, &H::scorelist},
      {ctl::kReel1L.text, &H::Reel1L},
      {ctl::kReel2L.text, &H::Reel2L},
      {ctl::kReel3L.text, &H::Reel3L},
      {ctl::kHold1List.text, &H::Hold1List},
      {ctl::kHold2List.text, &H::Hold2List},
      {ctl::kHold3List.text, &H::Hold3List},
      {ctl::kCandidates.text, &H::avylist},
      {ctl::kAlphabetical.text, &H::alphalist},
      {ctl::kBlockedList.text, &H::dellist},
      {ctl::kDrawPool.text, &H::drawlist},
      {ctl::kWinners.text, &H::winnerlist},
      {ctl::kRoundTriples.text, &H::thisroundtriples},
      {ctl::kRoundDevils.text, &H::thisrounddevils},
      {ctl::kTranscript.text, &H::WAList},
  }};
  return lists;
}

}  // namespace core
