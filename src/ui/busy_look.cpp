/*
 * Gives the direct children of a window a palette whose active and inactive colours are the
 * disabled ones; the destructor hands them back the window's palette and pops the override cursor,
 * so each object undoes its own push.
 */
#include "ui/busy_look.h"

#include <QApplication>

namespace ui {

QPalette BusyLook::Inactive(const QPalette& palette) {
  QPalette inactive = palette;
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colorRole = static_cast<QPalette::ColorRole>(role);
    const QBrush& disabled = palette.brush(QPalette::Disabled, colorRole);
    inactive.setBrush(QPalette::Active, colorRole, disabled);
    inactive.setBrush(QPalette::Inactive, colorRole, disabled);
  }
  return inactive;
}

BusyLook::BusyLook(QWidget& window, const QWidget& keep) {
  QApplication::setOverrideCursor(Qt::BusyCursor);
  const QPalette inactive = Inactive(window.palette());
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == &keep || child->isWindow()) continue;
    child->setPalette(inactive);
    // Kept as a QPointer, so that a child deleted meanwhile reads as null in the destructor.
    dimmed_.emplace_back(child);
  }
}

BusyLook::~BusyLook() {
  // An empty palette sets no colour: each control takes the window's again.
  for (const QPointer<QWidget>& child : dimmed_) {
    if (child != nullptr) child->setPalette(QPalette());
  }
  QApplication::restoreOverrideCursor();
}

}  // namespace ui
