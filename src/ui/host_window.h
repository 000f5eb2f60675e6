// The host window: draws the model and hands the operator's input to the command table, as the
// console does with text. It keeps no state of the host's own.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/host_console.h"
#include "game/command_table.h"
#include "ui/destroyed_from_outside.h"
#include "ui/input_guard.h"
#include "ui/progress_strip.h"
#include "ui/window_clock.h"
#include "ui/window_ports.h"

namespace ui {

struct HostWindowParts {
  core::HostConsole& host;
  core::StopRequest& stop;
  WindowClock& clock;
  // Tells the operator how far a stopped command came and what the snapshot lacks.
  std::function<void(const std::string&)> tell;
  // Shows the operator's messages over this window, once it has drawn the model; none: they go
  // where the operator port sends them.
  MessageBoxOperator* boxes = nullptr;
  // Shows in this window that the link answers busy, if given.
  BusyLinkObserver* busyLink = nullptr;
  // Told after every drawing of the model, if given: where other views of the host follow it.
  std::function<void()> drawn = nullptr;
};

class HostWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit HostWindow(HostWindowParts parts);

  // Draws the model, changing only the widgets whose value differs.
  void Refresh();
  // The widget of a control, or null for a control with no on-screen form.
  [[nodiscard]] QWidget* WidgetOf(std::string_view name) const;
  [[nodiscard]] ProgressStrip& Progress() { return *progress_; }
  // The room window's input is dropped during commands too.
  void GuardAlso(QWidget& window) { guard_.Guard(window); }
  [[nodiscard]] bool CommandRunning() const { return running_; }
  // What the operator is told as the host ends now: how far the command that a close stopped, or
  // the one running, came, and what the snapshot lacks.
  [[nodiscard]] std::optional<std::string> EndingNotice() const;

 signals:
  // The window has drawn a change of the model, its own or a command's.
  void Drawn();
  // The host window has closed: the host shuts down.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Shown {
    std::string name;
    QWidget* widget;
    Qt::FocusPolicy focus;  // the widget's own, where the operator can see it
  };
  void Build();
  void Connect(const core::Control& control, QWidget* widget);
  // Runs a use of a control as a command: input is dropped meanwhile, and a close waits for it.
  void Run(const std::string& caption, const std::function<game::ControlUse()>& use);
  void DrawValue(const core::Control& control, QWidget& widget);
  void DrawSize();
  [[nodiscard]] bool BehindBlockedPanel(const core::Control& control) const;

  core::HostConsole& host_;
  core::StopRequest& stop_;
  WindowClock& clock_;
  std::function<void(const std::string&)> tell_;
  std::function<void()> drawn_;
  InputGuard guard_;
  // Destroyed by another program, the window ends the host as a close does.
  DestroyedFromOutside destroyed_{*this, [this] { close(); }};
  std::vector<Shown> shown_;
  ProgressStrip* progress_ = nullptr;
  bool running_ = false;
  std::string runningCaption_;
  std::optional<std::string> stopped_;  // the caption of the command a close stopped
  bool closePending_ = false;
  bool closed_ = false;
};

}  // namespace ui
