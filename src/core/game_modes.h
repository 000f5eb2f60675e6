// The game modes: the index of the selected mode option button, and its caption.
#pragma once

#include <array>
#include <string_view>

namespace core {

inline constexpr int kNoSpecials = 0;
inline constexpr int kWildReel = 1;
inline constexpr int kWildAndDevils = 2;
inline constexpr int kStartMode = kWildReel;  // selected as the window opens

inline constexpr std::array<std::string_view, 3> kModeCaptions{"No Specials", "Wild Reel",
                                                               "Wild + Devils"};

}  // namespace core
