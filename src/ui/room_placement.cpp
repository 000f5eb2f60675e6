#include "ui/room_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace ui {
namespace {

// The host window's frame is taken as known once it is exposed and nothing has moved or exposed
// it for this long, and at the latest after the deadline.
constexpr int kSettledMs = 100;
constexpr int kDeadlineMs = 1500;

// Where a window of this length starts along a side of the host, wanted at wanted: on the screen
// between low and high where it is short enough.
int Along(int wanted, int length, int low, int high) {
  return std::max(low, std::min(wanted, high + 1 - length));
}

int AreaOf(const QRect& rect) { return rect.isEmpty() ? 0 : rect.width() * rect.height(); }

}  // namespace

QRect BesideHost(const QRect& host, const QSize& room, const QSize& smallest, const QRect& screen) {
  enum Where : std::uint8_t { Right, Left, Below };
  const auto place = [&](Where where, const QSize& size) -> QRect {
    const int top = Along(host.top(), size.height(), screen.top(), screen.bottom());
    switch (where) {
      case Right:
        return {QPoint(host.right() + 1, top), size};
      case Left:
        return {QPoint(host.left() - size.width(), top), size};
      case Below:
        break;
    }
    return {
        QPoint(Along(host.left(), size.width(), screen.left(), screen.right()), host.bottom() + 1),
        size};
  };
  // What each side of the host leaves of the screen.
  const std::array<std::pair<Where, QRect>, 3> sides = {{
      {Right, QRect(QPoint(host.right() + 1, screen.top()), screen.bottomRight())},
      {Left, QRect(screen.topLeft(), QPoint(host.left() - 1, screen.bottom()))},
      {Below, QRect(QPoint(screen.left(), host.bottom() + 1), screen.bottomRight())},
  }};
  QRect best;
  for (const auto& [where, side] : sides) {
    const QRect beside = place(where, room.boundedTo(side.size()).expandedTo(smallest));
    if (beside.size() == room && screen.contains(beside)) return beside;
    if (best.isNull() || AreaOf(beside & screen) > AreaOf(best & screen)) best = beside;
  }
  return best;
}

RoomPlacement::RoomPlacement(QWidget& host, QWidget& room) : host_(&host), room_(&room) {
  if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
    room.show();
    return;
  }
  settled_.setSingleShot(true);
  deadline_.setSingleShot(true);
  connect(&settled_, &QTimer::timeout, this, &RoomPlacement::Place);
  connect(&deadline_, &QTimer::timeout, this, &RoomPlacement::Place);
  host.windowHandle()->installEventFilter(this);
  deadline_.start(kDeadlineMs);
}

bool RoomPlacement::eventFilter(QObject* watched, QEvent* event) {
  const bool movedOrExposed = event->type() == QEvent::Move || event->type() == QEvent::Expose;
  if (!movedOrExposed || host_ == nullptr || room_ == nullptr) return false;
  if (!placed_ && watched == host_->windowHandle()) {
    // A window manager maps the window, and so exposes it, once it has placed and framed it.
    if (host_->windowHandle()->isExposed()) settled_.start(kSettledMs);
  } else if (placed_ && !checked_ && watched == room_->windowHandle() && room_->isVisible() &&
             room_->windowHandle()->isExposed()) {
    // The room window is framed now: if the window manager put it elsewhere, over the host, it
    // is moved beside once more, with its own frame.
    checked_ = true;
    if (room_->frameGeometry().intersects(host_->frameGeometry())) {
      placed_ = false;
      Place();
    }
  }
  return false;
}

void RoomPlacement::Place() {
  if (placed_ || host_ == nullptr || room_ == nullptr) return;
  placed_ = true;
  settled_.stop();
  deadline_.stop();
  const QRect hostFrame = host_->frameGeometry();
  // Before the room window is shown, its frame is taken to be the host's.
  const QSize frame = room_->isVisible() ? room_->frameGeometry().size() - room_->size()
                                         : hostFrame.size() - host_->size();
  const QRect screen = host_->screen()->availableGeometry();
  const QRect beside =
      BesideHost(hostFrame, room_->size() + frame, room_->minimumSizeHint() + frame, screen);
  room_->resize(beside.size() - frame);
  room_->move(beside.topLeft());  // a window's position is its frame's
  if (!room_->isVisible()) {
    room_->show();
    room_->windowHandle()->installEventFilter(this);
  }
}

}  // namespace ui
