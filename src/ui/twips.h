// The design's twips (1/1440 inch) as pixels of the screen the window is on.
#pragma once

#include <cmath>

namespace ui {

inline constexpr double kTwipsPerInch = 1440.0;

// 15 twips a pixel at 96 dots per inch.
inline int TwipsToPixels(int twips, double dotsPerInch) {
  return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

}  // namespace ui
