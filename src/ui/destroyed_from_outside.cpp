#include "ui/destroyed_from_outside.h"

#include <xcb/xproto.h>

#include <QCoreApplication>
#include <utility>

namespace ui {

DestroyedFromOutside::DestroyedFromOutside(QWidget& window, std::function<void()> onDestroyed)
    : window_(&window), onDestroyed_(std::move(onDestroyed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedFromOutside::~DestroyedFromOutside() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DestroyedFromOutside::nativeEventFilter(const QByteArray& eventType, void* message,
                                             qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t" || window_ == nullptr || !onDestroyed_) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The high bit marks an event that a client sent.
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
  // The window that Qt has now: one it replaced itself is no longer its own.
  if (destroyed->window != window_->internalWinId()) return false;
  std::exchange(onDestroyed_, nullptr)();
  return false;
}

}  // namespace ui
