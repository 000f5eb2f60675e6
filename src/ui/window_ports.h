// The window's operator and window system ports. Each first tells the port it wraps (the trace),
// so that the trace shows the window's message boxes and stacking calls as the console's.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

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

// Shows text in the same message box as the operator's messages, without telling any port: for
// the notices of a stopped command, which the trace never holds.
void ShowNotice(QWidget* window, const std::string& text);

}  // namespace ui
