// A top-level window that another X client destroys (XDestroyWindow, as `xdotool windowclose`
// does) is gone without a close event: Qt tells the program nothing. This watch sees the window
// system's word of it. X11 only; elsewhere it sees nothing.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

class DestroyedFromOutside final : public QAbstractNativeEventFilter {
 public:
  // Calls onDestroyed once, when the window's native window is destroyed by anyone but Qt.
  DestroyedFromOutside(QWidget& window, std::function<void()> onDestroyed);
  ~DestroyedFromOutside() override;
  DestroyedFromOutside(const DestroyedFromOutside&) = delete;
  DestroyedFromOutside& operator=(const DestroyedFromOutside&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  std::function<void()> onDestroyed_;
};

}  // namespace ui
