#include "game/spin_reels.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/payout_table.h"

namespace game {
namespace {

constexpr std::int64_t kWild = core::kWildCode;
constexpr std::int64_t kDevil = core::kDevilCode;

std::int64_t Clamped(std::optional<std::int64_t> number, const core::Slider& slider) {
  if (!number) return slider.min;
  return std::clamp<std::int64_t>(*number, slider.min, slider.max);
}

// Int(r x count) for one fresh draw: a whole number from 0 to count - 1. The clamp keeps a
// source that strays from [0, 1) from giving a value outside that range.
std::int64_t Draw(core::HostConsole& host, std::int64_t count) {
  const double r = host.ports.random.Uniform();
  return std::clamp<std::int64_t>(core::RoundDown(r * static_cast<double>(count)), 0, count - 1);
}

// "00".."15": the value's two decimal digits, with a leading "0" below 10.
std::string ReelCode(std::int64_t value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

Multipliers ReadMultipliers(const core::HostConsole& host) {
  return {Clamped(core::ReadWhole(host.WildLbl()), host.HScroll3()),
          Clamped(core::ReadWhole(host.DevilLbl()), host.HScroll2())};
}

MultiplierReader::MultiplierReader(const core::HostConsole& host)
    : wild_(host.WildLbl(), host.HScroll3()), devil_(host.DevilLbl(), host.HScroll2()) {}

MultiplierReader::Readout::Readout(const std::string& shown, const core::Slider& range)
    : text(&shown), slider(&range), readText(shown), number(core::ReadWhole(shown)) {}

std::int64_t MultiplierReader::Readout::Value() {
  if (*text != readText) {
    readText = *text;
    number = core::ReadWhole(readText);
  }
  return Clamped(number, *slider);
}

Multipliers MultiplierReader::Read() { return {wild_.Value(), devil_.Value()}; }

void SpinReels(core::HostConsole& host) {
  MultiplierReader multipliers(host);
  SpinReels(host, multipliers);
}

void SpinReels(core::HostConsole& host, MultiplierReader& reader) {
  std::array<std::int64_t, 3> reels{};
  if (host.mode == core::kNoSpecials) {
    for (std::int64_t& reel : reels) reel = Draw(host, 14) + 1;
  } else {
    const Multipliers multipliers = reader.Read();
    for (std::int64_t& reel : reels) {
      const std::int64_t v = Draw(host, 15);
      reel = v < multipliers.wild ? kWild : v;
    }
    // Devils come in a second pass, once all three wild draws are made, and never on a wild.
    if (host.mode == core::kWildAndDevils && multipliers.devil != 0) {
      for (std::int64_t& reel : reels) {
        if (reel != kWild && Draw(host, 10) + multipliers.devil > 9) reel = kDevil;
      }
    }
  }
  for (std::size_t i = 0; i < reels.size(); ++i) host.Slot[i] = ReelCode(reels[i]);
}

}  // namespace game
