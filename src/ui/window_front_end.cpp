#include "ui/window_front_end.h"

#include <QPoint>
#include <utility>

namespace ui {

WindowFrontEnd::WindowFrontEnd() : application_(argc_, argv_.data()) {
  // The room window may close on its own; the host ends with its window.
  QApplication::setQuitOnLastWindowClosed(false);
}

void WindowFrontEnd::OnReadable(int fd, std::function<void()> onReadable) {
  if (fd < 0) return;
  readable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(readable_.get(), &QSocketNotifier::activated,
                   [this, onReadable = std::move(onReadable)] {
                     readable_->setEnabled(false);  // the fd stays readable: once is enough
                     onReadable();
                   });
}

void WindowFrontEnd::Run(HostWindow& host, RoomWindow* room) {
  QObject::connect(&host, &HostWindow::Closed, &application_, &QApplication::quit);
  host.Refresh();
  host.show();
  if (room != nullptr) {
    host.GuardAlso(*room);
    QObject::connect(&host, &HostWindow::Drawn, room, &RoomWindow::Refresh);
    room->move(host.frameGeometry().topRight() + QPoint(1, 0));
    room->show();
  }
  QApplication::exec();
  if (room != nullptr) room->close();
}

}  // namespace ui
