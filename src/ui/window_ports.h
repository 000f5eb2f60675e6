// The window's operator and window system ports. Each first tells the port it wraps (the trace),
// so that the trace shows the window's message boxes and stacking calls as the console's.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ports.h"

namespace ui {

// A modal message box with the application title as its caption and one OK button.
class MessageBoxOperator final : public core::Operator {
 public:
  explicit MessageBoxOperator(core::Operator& before) : before_(before) {}
  // The window the boxes are modal to; before there is one, a message goes to the port wrapped
  // alone. drawFirst draws the model as it stands before a box speaks, so that a box never tells
  // of what the window does not show yet.
  void SetWindow(QWidget* window, std::function<void()> drawFirst) {
    window_ = window;
    drawFirst_ = std::move(drawFirst);
  }
  void ShowMessage(const std::string& text) override;

 private:
  core::Operator& before_;
  QPointer<QWidget> window_;
  std::function<void()> drawFirst_;
};

// Stay on top: the window's stay-on-top hint.
class StayOnTopHint final : public core::WindowSystem {
 public:
  explicit StayOnTopHint(core::WindowSystem& before) : before_(before) {}
  void SetWindow(QWidget* window) { window_ = window; }
  void SetTopMost(bool topMost) override;

 private:
  core::WindowSystem& before_;
  QPointer<QWidget> window_;
};

// The link's busy answers. A line the link answers busy is retried at once, without a wait, for
// up to 10 s: meanwhile the window shows the link's status and sees its events (a close stops the
// retry), every so often.
class BusyLinkObserver final : public core::LinkObserver {
 public:
  explicit BusyLinkObserver(core::LinkObserver& before) : before_(before) {}
  // Draws the model, the link's status with it; none before the window exists.
  void SetWindow(std::function<void()> draw) { draw_ = std::move(draw); }

  void OnLinkCall(std::string_view call, const std::vector<core::LinkArg>& args) override {
    before_.OnLinkCall(call, args);
  }
  void OnLinkBusy() override;
  void OnLineDone(int attempts, bool delivered, std::string_view status) override {
    before_.OnLineDone(attempts, delivered, status);
  }

 private:
  core::LinkObserver& before_;
  std::function<void()> draw_;
  QElapsedTimer shown_;  // since the window last drew a busy answer
};

// Shows text in the same message box as the operator's messages, without telling any port: for
// the notices of a stopped command, which the trace never holds.
void ShowNotice(QWidget* window, const std::string& text);

}  // namespace ui
