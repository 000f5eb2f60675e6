/*
 * Draws the simulated players as a read-only table, one row per player in the order SimPlayers
 * gives them. Draw first fits the number of rows, then writes the name into the row header and the
 * rest into four cells through helpers that leave equal text alone. Items are created when a row
 * is first drawn.
 */
#include "ui/players_view.h"

#include <QHeaderView>
#include <array>

#include "core/payout_table.h"
#include "ui/room_text.h"
#include "ui/table_rows.h"

namespace ui {
namespace {

// Draw writes to these columns by number, 0 to 3, so the order here and there must agree.
constexpr std::array<const char*, 4> kColumns = {"Registered", "Reels", "Score", "Last reply"};
// A name is shown whole up to about this many characters, and cut short with "…" beyond.
constexpr int kNameChars = 24;

void SetCell(QTableWidget& table, int row, int column, const QString& text) {
  QTableWidgetItem* item = table.item(row, column);
  // Rows added by setRowCount have no items yet, so item() returns null the first time.
  if (item == nullptr) {
    table.setItem(row, column, new QTableWidgetItem(text));
  } else if (item->text() != text) {
    item->setText(text);
  }
}

void SetName(QTableWidget& table, int row, const QString& name) {
  QTableWidgetItem* item = table.verticalHeaderItem(row);
  // Text and tooltip are set together below, so equal text means that the tooltip is right as
  // well.
  if (item != nullptr && item->text() == name) return;
  if (item == nullptr) {
    item = new QTableWidgetItem;
    table.setVerticalHeaderItem(row, item);
  }
  item->setText(name);
  item->setToolTip(name);  // whole, where the header cuts it short
}

}  // namespace

PlayersView::PlayersView(QWidget* parent)
    : QTableWidget(0, static_cast<int>(kColumns.size()), parent) {
  for (std::size_t column = 0; column < kColumns.size(); ++column) {
    setHorizontalHeaderItem(static_cast<int>(column), new QTableWidgetItem(kColumns[column]));
  }
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  KeepRowsOneLineHigh(*this);
  QHeaderView& names = *verticalHeader();
  names.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // An average character width of 7 pixels gives a limit of 168; wide letters reach it before 24
  // characters.
  names.setMaximumWidth(kNameChars * fontMetrics().averageCharWidth());
  QHeaderView& columns = *horizontalHeader();
  columns.setSectionResizeMode(QHeaderView::ResizeToContents);
  columns.setStretchLastSection(true);
}

void PlayersView::Draw(const simroom::SimPlayers& players) {
  const auto count = static_cast<int>(players.Count());
  // Rows are added or dropped at the end. A row belongs to an index and not to a player, so the
  // loop rewrites whatever has shifted.
  if (rowCount() != count) setRowCount(count);
  for (int row = 0; row < count; ++row) {
    const simroom::SimPlayerView view = players.View(static_cast<std::size_t>(row));
    SetName(*this, row, FromRoom(view.name));
    SetCell(*this, row, 0, view.registered ? QStringLiteral("yes") : QStringLiteral("no"));
    // Without reels the cell is set to empty text, which also clears an earlier spin.
    SetCell(*this, row, 1, view.reels ? ReelsText(*view.reels) : QString());
    SetCell(*this, row, 2, FromRoom(view.score));
    SetCell(*this, row, 3, FromRoom(view.lastReply));
  }
}

QString ReelsText(const simroom::Reels& reels) {
  QString text;
  for (const std::string& code : reels) {
    // The separator goes before each code but the first, so none trails at the end.
    if (!text.isEmpty()) text += QStringLiteral(" · ");
    text += FromRoom(code);
    if (const auto symbol = core::SymbolName(code)) text += QLatin1Char(' ') + ToQt(*symbol);
  }
  return text;
}

}  // namespace ui
