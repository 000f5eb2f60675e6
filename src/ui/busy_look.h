// A window that takes no input while a command runs looks it: its controls are drawn in the
// palette's disabled colours, though they stay enabled as the model has them, and the busy cursor
// stands over every window of the host.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace ui {

class BusyLook {
 public:
  // Every child of window but keep looks inactive for as long as this lives.
  BusyLook(QWidget& window, const QWidget& keep);
  ~BusyLook();
  BusyLook(const BusyLook&) = delete;
  BusyLook& operator=(const BusyLook&) = delete;

  // The palette of a control of a busy window: the active and inactive colours are the disabled
  // ones.
  [[nodiscard]] static QPalette Inactive(const QPalette& palette);

 private:
  std::vector<QPointer<QWidget>> dimmed_;
};

}  // namespace ui
