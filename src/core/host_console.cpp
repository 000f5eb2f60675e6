#include "core/host_console.h"

#include <charconv>

#include "core/numbers.h"

namespace core {
namespace {

// "PayAmmt(12)" with prefix "PayAmmt" gives 12; anything else gives -1.
int IndexAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return -1;
  name.remove_prefix(prefix.size());
  if (name.size() < 3 || name.front() != '(' || name.back() != ')') return -1;
  int index = -1;
  const auto digits = name.substr(1, name.size() - 2);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size()) return -1;
  return index;
}

template <std::size_t N>
std::string* Element(std::array<std::string, N>& fields, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
  return &fields[static_cast<std::size_t>(index)];
}

}  // namespace

bool HostConsole::SetSlider(std::string_view name, int value) {
  Slider* slider = nullptr;
  if (name == "HScroll1") slider = &delay_;
  if (name == "HScroll2") slider = &devil_;
  if (name == "HScroll3") slider = &wild_;
  if (slider == nullptr || value < slider->min || value > slider->max) return false;
  slider->value = value;
  controls["Label6"].caption = NumberToText(delay_.value / 10.0);
  controls["WildLbl"].caption = WholeToText(wild_.value);
  controls["DevilLbl"].caption = WholeToText(devil_.value);
  return true;
}

std::string* HostConsole::TextField(std::string_view name) {
  if (name == "worldsawaytext") return &worldsawaytext;
  if (name == "hostieName") return &hostieName;
  if (auto* field = Element(PayAmmt, IndexAfter(name, "PayAmmt"))) return field;
  if (auto* field = Element(RoundBox, IndexAfter(name, "RoundBox"))) return field;
  return Element(Slot, IndexAfter(name, "Slot"));
}

StateList* HostConsole::List(std::string_view name) {
  for (const NamedList& list : NamedLists()) {
    if (list.name == name) return &(this->*list.member);
  }
  return nullptr;
}

bool* HostConsole::Check(std::string_view name) {
  if (name == "firstspin") return &firstspin;
  if (name == "secondspin") return &secondspin;
  if (name == "IsResend") return &IsResend;
  if (name == "CalculateScores") return &CalculateScores;
  if (name == "RecCheck") return &RecCheck;
  if (name == "StayOnTop") return &StayOnTop;
  return nullptr;
}

const std::array<NamedList, 16>& NamedLists() {
  using H = HostConsole;
  static const std::array<NamedList, 16> lists{{
      {"plyrlist", &H::plyrlist},
      {"scorelist", &H::scorelist},
      {"Reel1L", &H::Reel1L},
      {"Reel2L", &H::Reel2L},
      {"Reel3L", &H::Reel3L},
      {"Hold1List", &H::Hold1List},
      {"Hold2List", &H::Hold2List},
      {"Hold3List", &H::Hold3List},
      {"avylist", &H::avylist},
      {"alphalist", &H::alphalist},
      {"dellist", &H::dellist},
      {"drawlist", &H::drawlist},
      {"winnerlist", &H::winnerlist},
      {"thisroundtriples", &H::thisroundtriples},
      {"thisrounddevils", &H::thisrounddevils},
      {"WAList", &H::WAList},
  }};
  return lists;
}

}  // namespace core
