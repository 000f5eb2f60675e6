/*
 * Drops the user's input to chosen windows while the guard is armed. As an event filter on the
 * application it sees events before their receivers do, and it swallows those that are input and
 * belong to a guarded window. Other events pass, so the windows still repaint and can be asked to
 * close.
 */
#include "ui/input_guard.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>

namespace ui {
namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The application object must exist before the guard and outlive it.
InputGuard::InputGuard() { QApplication::instance()->installEventFilter(this); }

InputGuard::~InputGuard() { QApplication::instance()->removeEventFilter(this); }

void InputGuard::Guard(QWidget& window) { windows_.emplace_back(&window); }

bool InputGuard::IsGuarded(QObject* receiver) const {
  const auto* widget = qobject_cast<QWidget*>(receiver);
  // The platform's window of a widget receives the input first.
  const auto* platformWindow = qobject_cast<QWindow*>(receiver);
  return std::any_of(windows_.begin(), windows_.end(), [&](const QPointer<QWidget>& window) {
    // The pointer turns null when its window is destroyed; the entry stays and matches nothing.
    if (window == nullptr) return false;
    // window() is the top-level widget, so a button deep inside counts, but a separate dialog does
    // not.
    if (widget != nullptr) return widget->window() == window;
    return platformWindow != nullptr && platformWindow == window->windowHandle();
  });
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event) {
  return armed_ && IsInput(event->type()) && IsGuarded(watched);
}

}  // namespace ui
