// The simulated room's players with what their machines show. Each name stands in the table's
// row header, so it stays in sight however far the columns scroll; the rows scroll when the room
// is larger than the window.
#pragma once

#include <QString>
#include <QTableWidget>

#include "sim_room/sim_players.h"
#include "sim_room/slot_machine.h"

namespace ui {

class PlayersView final : public QTableWidget {
 public:
  explicit PlayersView(QWidget* parent);
  // Draws the players as they stand, changing only the cells that differ.
  void Draw(const simroom::SimPlayers& players);
};

// A spin's reels as the window shows them: each code with its symbol, "05 Gold Bar · 00 WILD · 15
// Devil"; a code that names no symbol stands alone.
QString ReelsText(const simroom::Reels& reels);

}  // namespace ui
