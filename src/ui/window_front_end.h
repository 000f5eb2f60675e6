// The Qt side of the window front-end: the application object, the two windows side by side, and
// the event loop that runs until the host window closes.
#pragma once

#include <QApplication>
#include <QSocketNotifier>
#include <array>
#include <functional>
#include <memory>

#include "ui/host_window.h"
#include "ui/room_window.h"

namespace ui {

class WindowFrontEnd {
 public:
  // Made before any widget. Every option of the program has been read already: Qt is given none
  // of its own.
  WindowFrontEnd();

  // Calls onReadable once, when fd becomes readable: how a signal reaches the event loop.
  void OnReadable(int fd, std::function<void()> onReadable);

  // Shows the host window, and beside it the room window, which follows every drawing of the host
  // window and takes no input during commands; closed, the room window is hidden until F2 or
  // Ctrl+R in the host window. Returns once the host window has closed.
  void Run(HostWindow& host, RoomWindow* room);

 private:
  int argc_ = 1;
  std::array<char, 9> programName_{"spinvane"};
  std::array<char*, 2> argv_{programName_.data(), nullptr};
  QApplication application_;
  std::unique_ptr<QSocketNotifier> readable_;
};

}  // namespace ui
