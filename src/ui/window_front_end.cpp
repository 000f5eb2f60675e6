#include "ui/window_front_end.h"

#include <QAction>
#include <QKeySequence>
#include <optional>
#include <utility>

#include "ui/program_icon.h"
#include "ui/room_placement.h"

namespace ui {

WindowFrontEnd::WindowFrontEnd() : application_(argc_, argv_.data()) {
  // The room window may close on its own; the host ends with its window.
  QApplication::setQuitOnLastWindowClosed(false);
  // The windows wear the menu entry's icon, and a desktop matches them to that entry.
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName("spinvane");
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
  std::optional<RoomPlacement> placement;
  if (room != nullptr) {
    host.GuardAlso(*room);
    QObject::connect(&host, &HostWindow::Drawn, room, &RoomWindow::Refresh);
    placement.emplace(host, *room);
    // Closing the room window hides it; a key in the host window brings it back.
    auto* showRoom = new QAction(&host);
    showRoom->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::CTRL | Qt::Key_R)});
    QObject::connect(showRoom, &QAction::triggered, room, [room] {
      room->show();
      room->raise();
      room->activateWindow();
    });
    host.addAction(showRoom);
  }
  QApplication::exec();
  if (room != nullptr) room->close();
}

}  // namespace ui
