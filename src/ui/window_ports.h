// The window's operator and window system ports. Each first tells the port it wraps (the trace),
// so that the trace shows the window's message boxes and stacking calls as the console's.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "core/ports.h"

namespace ui {

// A modal message box with the application title as its caption and one OK button.
class MessageBoxOperator final : public core::Operator {
 public:
  explicit MessageBoxOperator(core::Operator& before) : before_(before) {}
  // The window the boxes are modal to; none before the window exists.
  void SetWindow(QWidget* window) { window_ = window; }
  void ShowMessage(const std::string& text) override;

 private:
  core::Operator& before_;
  QPointer<QWidget> window_;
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
