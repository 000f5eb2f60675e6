// The room window stands beside the host window, never over it. On X11 the window manager places
// the host window when it maps it (openbox centres it), so the room window is placed once the
// host window's frame is known; on Wayland the compositor places every window, and is left to.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

namespace ui {

// The room window's frame beside the host window's frame, never over it, on a screen's available
// area: to its right, else to its left, else below it, where the whole window fits; where it fits
// on no side, on the side where most of it shows, made as small as that side (but never below
// smallest), and cut by the screen's edge where even that is too large.
QRect BesideHost(const QRect& host, const QSize& room, const QSize& smallest, const QRect& screen);

// Shows the room window beside the shown host window once the window manager has placed and
// framed the host: when the host's moves and exposures have settled, or after a short wait at
// most. Should the window manager then move the room window over the host, it is placed once more.
class RoomPlacement final : public QObject {
 public:
  RoomPlacement(QWidget& host, QWidget& room);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  QPointer<QWidget> host_;
  QPointer<QWidget> room_;
  QTimer settled_;
  QTimer deadline_;
  bool placed_ = false;
  bool checked_ = false;
};

}  // namespace ui
