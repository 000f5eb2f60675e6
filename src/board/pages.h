// The board's pages as the server renders them, so that they show the standings without any
// script; the built-in script then keeps them up to date.
#pragma once

#include <string>

#include "board/pieces.h"

namespace board {

// The page lists the shown places (kShownPlaces); a player further down is found by name.
inline constexpr std::size_t kOverlayTop = 5;

std::string BoardPage(const Pieces& pieces);
// For a streaming program's browser source: a transparent background, large type.
std::string OverlayPage(const Pieces& pieces);
// What a viewer past the limit is given.
std::string BusyPage();
std::string NotFoundPage();

}  // namespace board
