#include "ui/room_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "core/host_console.h"
#include "linkkit/code_page.h"
#include "ui/qt_text.h"

namespace ui {
namespace {

constexpr std::array<const char*, 5> kPlayerColumns = {"Player", "Registered", "Reels", "Score",
                                                       "Last reply"};
// The chat window keeps this many lines, so that a long tournament stays light to show.
constexpr int kChatLinesKept = 20000;

// The room's 8-bit texts as the window shows them.
QString FromRoom(std::string_view bytes) { return ToQt(linkkit::FromCodePage(bytes)); }

void SetCell(QTableWidget& table, int row, int column, const QString& text) {
  QTableWidgetItem* item = table.item(row, column);
  if (item == nullptr) {
    table.setItem(row, column, new QTableWidgetItem(text));
  } else if (item->text() != text) {
    item->setText(text);
  }
}

}  // namespace

RoomWindow::RoomWindow(const core::HostConsole& host, Room room)
    : host_(host), room_(room), chat_(new QPlainTextEdit(this)), odds_(new OddsView(this)) {
  setWindowTitle(ToQt(std::string(core::kApplicationTitle) +
                      (room_.sim != nullptr ? " - simulated room" : " - scripted room")));
  chat_->setReadOnly(true);
  chat_->setMaximumBlockCount(kChatLinesKept);
  chat_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  chat_->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Chat window"), this));
  layout->addWidget(chat_, 3);
  if (room_.sim != nullptr) {
    players_ = new QTableWidget(0, static_cast<int>(kPlayerColumns.size()), this);
    for (std::size_t column = 0; column < kPlayerColumns.size(); ++column) {
      players_->setHorizontalHeaderItem(static_cast<int>(column),
                                        new QTableWidgetItem(kPlayerColumns[column]));
    }
    players_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    players_->setSelectionMode(QAbstractItemView::NoSelection);
    players_->verticalHeader()->hide();
    players_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(new QLabel(QStringLiteral("Players and their machines"), this));
    layout->addWidget(players_, 2);
  }
  layout->addWidget(BuildEntry());
  layout->addWidget(odds_);
  // 700 x 640 pixels at 96 dpi, and in proportion at any other.
  resize(QSize(700, 640) * (logicalDpiX() / 96.0));
  Refresh();
}

QWidget* RoomWindow::BuildEntry() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  line_ = new QLineEdit(row);
  auto* send = new QPushButton(row);
  if (room_.sim != nullptr) {
    speaker_ = new QComboBox(row);
    const simroom::SimPlayers& players = room_.sim->Players();
    for (std::size_t player = 0; player < players.Count(); ++player) {
      speaker_->addItem(FromRoom(players.Name(player)));
    }
    how_ = new QComboBox(row);
    how_->addItems({QStringLiteral("says in the room"), QStringLiteral("sends the host ESP")});
    layout->addWidget(speaker_);
    layout->addWidget(how_);
    send->setText(QStringLiteral("Send"));
    line_->setPlaceholderText(QStringLiteral("what the player says or sends"));
  } else {
    send->setText(QStringLiteral("Add to chat"));
    line_->setPlaceholderText(QStringLiteral("a line for the chat window, as the console's chat"));
  }
  layout->addWidget(line_, 1);
  layout->addWidget(send);
  const auto enter = [this] {
    Enter(speaker_ != nullptr ? speaker_->currentIndex() : -1,
          how_ != nullptr && how_->currentIndex() == 1, line_->text());
    line_->clear();
  };
  connect(send, &QPushButton::clicked, this, enter);
  connect(line_, &QLineEdit::returnPressed, this, enter);
  return row;
}

void RoomWindow::Enter(int player, bool esp, const QString& text) {
  const std::string line = linkkit::ToCodePage(FromQt(text));
  if (room_.script != nullptr) {
    room_.script->AppendLine(line);
  } else if (room_.sim != nullptr && player >= 0 &&
             static_cast<std::size_t>(player) < room_.sim->Players().Count()) {
    const std::string& name = room_.sim->Players().Name(static_cast<std::size_t>(player));
    if (esp) {
      room_.sim->SendEspAs(name, line);
    } else {
      room_.sim->AddPlayerLine(name, line);
    }
  }
  Refresh();
}

void RoomWindow::AddChatLine(const std::string& line) { chat_->appendPlainText(ToQt(line)); }

void RoomWindow::Refresh() {
  if (room_.script != nullptr) DrawScriptText();
  if (players_ != nullptr) DrawPlayers();
  odds_->Refresh(host_);
}

void RoomWindow::DrawScriptText() {
  const std::string& text = room_.script->Text();
  if (text == scriptShown_) return;
  // The window grows by whole lines at its end; any other change shows the whole text anew.
  const bool grown =
      text.starts_with(scriptShown_) && (scriptShown_.empty() || scriptShown_.ends_with('\n'));
  QString shown = FromRoom(grown ? std::string_view(text).substr(scriptShown_.size()) : text);
  shown.remove(QLatin1Char('\r'));
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  if (!grown) chat_->clear();
  if (!shown.isEmpty()) chat_->appendPlainText(shown);
  scriptShown_ = text;
}

void RoomWindow::DrawPlayers() {
  const simroom::SimPlayers& players = room_.sim->Players();
  const auto count = static_cast<int>(players.Count());
  if (players_->rowCount() != count) players_->setRowCount(count);
  for (int row = 0; row < count; ++row) {
    const simroom::SimPlayerView view = players.View(static_cast<std::size_t>(row));
    QString reels;
    if (view.reels) {
      reels = FromRoom((*view.reels)[0] + " " + (*view.reels)[1] + " " + (*view.reels)[2]);
    }
    SetCell(*players_, row, 0, FromRoom(view.name));
    SetCell(*players_, row, 1, view.registered ? QStringLiteral("yes") : QStringLiteral("no"));
    SetCell(*players_, row, 2, reels);
    SetCell(*players_, row, 3, FromRoom(view.score));
    SetCell(*players_, row, 4, FromRoom(view.lastReply));
  }
}

}  // namespace ui
