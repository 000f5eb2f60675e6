// The room window, for trying things by hand and watching a tournament: the chat window of the
// simulated or scripted room as it grows, the simulated players with what their machines show,
// a line to speak or send ESP as a player (or, scripted, to add a chat line), and the odds of a
// round for the settings as they stand. The host never reads from it, only from the link.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <string>

#include "core/host_console.h"
#include "script_link/script_link.h"
#include "sim_room/world.h"
#include "ui/odds_view.h"
#include "ui/players_view.h"

namespace ui {

// The room behind the link: one of the two is set.
struct Room {
  simroom::SimWorld* sim = nullptr;
  scriptlink::ScriptLink* script = nullptr;
};

class RoomWindow final : public QWidget {
 public:
  RoomWindow(const core::HostConsole& host, Room room);

  // A line added to the simulated room's chat window (UTF-8).
  void AddChatLine(const std::string& line);
  // Draws the room and the odds as they stand now.
  void Refresh();

  [[nodiscard]] QString ChatText() const { return chat_->toPlainText(); }
  [[nodiscard]] const OddsView& Odds() const { return *odds_; }
  [[nodiscard]] QTableWidget* Players() const { return players_; }
  // A line at the foot that gives the scoreboard's address.
  void ShowBoardAddress(const std::string& url);
  // The entry line: for the simulated room, as whom and how; for the script link, a chat line.
  void Enter(int player, bool esp, const QString& text);

 private:
  QWidget* BuildEntry();
  void DrawScriptText();

  const core::HostConsole& host_;
  Room room_;
  QPlainTextEdit* chat_;
  PlayersView* players_ = nullptr;
  OddsView* odds_;
  QLabel* board_;
  QComboBox* speaker_ = nullptr;
  QComboBox* how_ = nullptr;
  QLineEdit* line_ = nullptr;
  std::string scriptShown_;  // the script link's chat text as the window shows it
};

}  // namespace ui
