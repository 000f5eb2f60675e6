#include "ui/room_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>

namespace ui {
namespace {

// The host window's frame is taken as known once nothing has moved or shown it for this long,
// and at the latest after the deadline.
constexpr int kSettledMs = 100;
constexpr int kDeadlineMs = 1500;

// How much of size a side of this size holds.
int Held(const QSize& size, const QSize& side) {
  const QSize held = size.boundedTo(side);
  return std::max(0, held.width()) * std::max(0, held.height());
}

int Within(int wanted, int low, int high) { return std::max(low, std::min(wanted, high)); }

}  // namespace

QRect BesideHost(const QRect& host, const QSize& room, const QSize& smallest, const QRect& screen) {
  enum Where : std::size_t { Right, Left, Below };
  const std::array<QRect, 3> sides = {
      QRect(QPoint(host.right() + 1, screen.top()), screen.bottomRight()),
      QRect(screen.topLeft(), QPoint(host.left() - 1, screen.bottom())),
      QRect(QPoint(screen.left(), host.bottom() + 1), screen.bottomRight()),
  };
  std::size_t best = Right;
  for (std::size_t where = Right; where <= Below; ++where) {
    const QSize side = sides.at(where).size();
    if (room.width() <= side.width() && room.height() <= side.height()) {
      best = where;
      break;
    }
    if (Held(room, side) > Held(room, sides.at(best).size())) best = where;
  }
  const QRect& area = sides.at(best);
  const QSize size = room.boundedTo(area.size()).expandedTo(smallest);
  const QPoint wanted = best == Right  ? QPoint(host.right() + 1, host.top())
                        : best == Left ? QPoint(host.left() - size.width(), host.top())
                                       : QPoint(host.left(), host.bottom() + 1);
  return {QPoint(Within(wanted.x(), area.left(), area.right() + 1 - size.width()),
                 Within(wanted.y(), area.top(), area.bottom() + 1 - size.height())),
          size};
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
  settled_.start(kSettledMs);
  deadline_.start(kDeadlineMs);
}

bool RoomPlacement::eventFilter(QObject* watched, QEvent* event) {
  const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Expose;
  if (!moved || host_ == nullptr || room_ == nullptr) return false;
  if (!placed_ && watched == host_->windowHandle()) {
    settled_.start(kSettledMs);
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
