// The status line and bar across the foot of the host window while a command runs: what the
// command is doing, how far it has come, and the link's last status.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <string>
#include <string_view>

#include "core/ports.h"

namespace ui {

class ProgressStrip final : public QWidget, public core::Progress {
 public:
  explicit ProgressStrip(QWidget* parent);

  // A command has started: it is named until it reports its first step.
  void Begin(std::string_view caption);
  void End();
  // "Sending 1st spins: 7 of 20".
  void Report(const core::Activity& activity, std::ptrdiff_t done, std::ptrdiff_t total) override;
  // The link's last status as the host holds it, in words, and its last notice.
  void ShowLinkStatus(const std::string& status, const std::string& notice);

  [[nodiscard]] QString StatusText() const { return status_->text(); }
  [[nodiscard]] QString LinkText() const { return link_->text(); }
  [[nodiscard]] int Done() const { return bar_->value(); }
  [[nodiscard]] int Total() const { return bar_->maximum(); }

 private:
  QLabel* status_;
  QProgressBar* bar_;
  QLabel* link_;
};

}  // namespace ui
