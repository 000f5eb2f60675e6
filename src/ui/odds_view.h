// The exact odds of one round for the payout fields, mode and multipliers as they stand, for a
// player at the Start Point score: what the console's "odds" computes.
#pragma once

#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <string>

#include "core/host_console.h"

namespace ui {

class OddsView final : public QWidget {
 public:
  explicit OddsView(QWidget* parent);
  // Computes the odds again when a setting they depend on has changed.
  void Refresh(const core::HostConsole& host);

  [[nodiscard]] QString Heading() const { return heading_->text(); }
  [[nodiscard]] QString Cell(int row, int column) const;

 private:
  QLabel* heading_;
  QTableWidget* table_;
  std::string settings_;  // the settings the odds shown were computed for
};

}  // namespace ui
