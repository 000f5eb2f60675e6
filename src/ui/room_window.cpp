#include "ui/room_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/host_console.h"
#include "linkkit/code_page.h"
#include "ui/qt_text.h"
#include "ui/room_text.h"

namespace ui {
namespace {

// The chat window keeps this many lines, so that a long tournament stays light to show.
constexpr int kChatLinesKept = 20000;
// The speaker's list is as wide as a name of this many characters.
constexpr int kSpeakerChars = 12;

// A caption above the widget that it names, for the eye and for a screen reader.
void AddCaptioned(QVBoxLayout& layout, const QString& caption, QWidget& widget, int stretch) {
  auto* label = new QLabel(caption, layout.parentWidget());
  label->setBuddy(&widget);
  widget.setAccessibleName(caption);
  layout.addWidget(label);
  layout.addWidget(&widget, stretch);
}

}  // namespace

RoomWindow::RoomWindow(const core::HostConsole& host, Room room)
    : host_(host), room_(room), chat_(new QPlainTextEdit(this)), odds_(new OddsView(this)) {
  setWindowTitle(ToQt(std::string(core::kApplicationTitle) +
                      (room_.sim != nullptr ? " - simulated room" : " - scripted room")));
  chat_->setReadOnly(true);
  chat_->setMaximumBlockCount(kChatLinesKept);
  chat_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // A line longer than the window wraps, between words where it has them, so nothing of it
  // lies beyond a horizontal scroll.
  chat_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  chat_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

  auto* layout = new QVBoxLayout(this);
  AddCaptioned(*layout, QStringLiteral("Chat window"), *chat_, 3);
  if (room_.sim != nullptr) {
    players_ = new PlayersView(this);
    AddCaptioned(*layout, QStringLiteral("Players and their machines"), *players_, 2);
  }
  layout->addWidget(BuildEntry());
  layout->addWidget(odds_);
  board_ = new QLabel(this);
  // Selectable to copy, and out of the Tab order: it is a read-out.
  board_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  board_->hide();
  layout->addWidget(board_);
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
    // Sized to a short name, so that a long one does not hold the window wide.
    speaker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    speaker_->setMinimumContentsLength(kSpeakerChars);
    speaker_->setAccessibleName(QStringLiteral("Player"));
    how_ = new QComboBox(row);
    how_->addItems({QStringLiteral("says in the room"), QStringLiteral("sends the host ESP")});
    how_->setAccessibleName(QStringLiteral("Says or sends"));
    layout->addWidget(speaker_);
    layout->addWidget(how_);
    send->setText(QStringLiteral("Send"));
    line_->setPlaceholderText(QStringLiteral("what the player says or sends"));
  } else {
    send->setText(QStringLiteral("Add to chat"));
    line_->setPlaceholderText(QStringLiteral("a line for the chat window, as the console's chat"));
  }
  line_->setAccessibleName(QStringLiteral("Line"));
  send->setAutoDefault(true);  // Enter presses it when it has the focus, as it does in the line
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
    const std::string_view name = room_.sim->Players().Name(static_cast<std::size_t>(player));
    if (esp) {
      room_.sim->SendEspAs(name, line);
    } else {
      room_.sim->AddPlayerLine(name, line);
    }
  }
  Refresh();
}

// The line is UTF-8 already, so it must not go through FromRoom as the script's text does.
void RoomWindow::AddChatLine(const std::string& line) { chat_->appendPlainText(ToQt(line)); }

void RoomWindow::Refresh() {
  if (room_.script != nullptr) DrawScriptText();
  if (players_ != nullptr && room_.sim != nullptr) players_->Draw(room_.sim->Players());
  odds_->Refresh(host_);
}

void RoomWindow::DrawScriptText() {
  const std::string& text = room_.script->Text();
  if (text == scriptShown_) return;
  // The window grows by whole lines at its end; any other change shows the whole text anew.
  const bool grown =
      text.starts_with(scriptShown_) && (scriptShown_.empty() || scriptShown_.ends_with('\n'));
  // After "a\n", a text of "a\nb\n" adds only "b\n". After "a", a text of "ab" is drawn whole,
  // because appending would put "b" on a line of its own.
  QString shown = FromRoom(grown ? std::string_view(text).substr(scriptShown_.size()) : text);
  shown.remove(QLatin1Char('\r'));
  // appendPlainText starts a new paragraph itself, so a final line end would show as an extra
  // empty line.
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  if (!grown) chat_->clear();
  if (!shown.isEmpty()) chat_->appendPlainText(shown);
  // Keeps the raw text, with carriage returns and in the room's code page, since the next call
  // compares it with raw text again.
  scriptShown_ = text;
}

void RoomWindow::ShowBoardAddress(const std::string& url) {
  board_->setText(QStringLiteral("Scoreboard: ") + ToQt(url));
  board_->show();
}

}  // namespace ui
