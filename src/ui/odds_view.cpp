/*
 * Shows a table of one round's odds for three ways of playing, under a heading that names the
 * settings used. Refresh joins the settings into one string and returns early if it equals the
 * last one, so it can be called after any drawing at little cost. Otherwise it computes the odds
 * and fills the cells, or puts the reason in the heading and empties them. The constructor creates
 * all cells beforehand, and later code relies on their being there.
 */
#include "ui/odds_view.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <array>
#include <numeric>
#include <optional>
#include <string>
#include <variant>

#include "core/game_modes.h"
#include "core/numbers.h"
#include "game/odds.h"
#include "ui/qt_text.h"
#include "ui/table_rows.h"

namespace ui {
namespace {

// The order must match the plays array in Refresh, which pairs a row with its label by index.
constexpr std::array<const char*, 3> kPlays = {"holds nothing", "holds all", "best holds"};
// Row returns its values in this order, and its array takes its size from here, so a new column
// needs a change in both places.
constexpr std::array<const char*, 6> kColumns = {"devil",   "any triple", "doubles",
                                                 "singles", "loss",       "score change"};

// Takes a fraction: 0.1234 becomes "12.34%".
QString Percent(double chance) { return QString::number(100 * chance, 'f', 2) + QLatin1Char('%'); }

std::array<QString, kColumns.size()> Row(const game::StrategyOdds& odds) {
  // The chances of the separate triples are added into one figure for the "any triple" column.
  const double triples = std::accumulate(odds.triple.begin(), odds.triple.end(), 0.0);
  return {Percent(odds.devil),   Percent(triples),   Percent(odds.doubles),
          Percent(odds.singles), Percent(odds.loss), QString::number(odds.ev, 'f', 1)};
}

// Everything the odds are computed from.
std::string Settings(const core::HostConsole& host) {
  // The separator keeps neighbouring fields apart: "1" and "12" would otherwise read the same as
  // "11" and "2". An input of ComputeOdds left out of this string would leave old odds on show
  // when it changes.
  std::string settings = std::to_string(host.mode) + '|' + host.WildLbl() + '|' + host.DevilLbl();
  for (const std::string& field : host.PayAmmt) settings += '|' + field;
  return settings;
}

}  // namespace

OddsView::OddsView(QWidget* parent)
    : QWidget(parent),
      heading_(new QLabel(this)),
      table_(new QTableWidget(static_cast<int>(kPlays.size()), static_cast<int>(kColumns.size()),
                              this)) {
  heading_->setTextFormat(Qt::PlainText);
  // A long field named in the heading wraps rather than hold the window wide.
  heading_->setWordWrap(true);
  heading_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  for (std::size_t column = 0; column < kColumns.size(); ++column) {
    table_->setHorizontalHeaderItem(static_cast<int>(column),
                                    new QTableWidgetItem(kColumns[column]));
  }
  for (std::size_t row = 0; row < kPlays.size(); ++row) {
    table_->setVerticalHeaderItem(static_cast<int>(row), new QTableWidgetItem(kPlays[row]));
    for (std::size_t column = 0; column < kColumns.size(); ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Cell and Refresh dereference item() without a check, so each position gets its item here,
      // even while it has no text.
      table_->setItem(static_cast<int>(row), static_cast<int>(column), item);
    }
  }
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setAccessibleName(QStringLiteral("Odds of one round"));
  // Odds or nothing, the table's height shows its three rows whole.
  KeepRowsOneLineHigh(*table_);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Header, rows and the frame at top and bottom add up to the height: with a header of 24, rows
  // of 20 and a frame of 1, that is 24 + 60 + 2 = 86 pixels. The scroll bars are off, so a row
  // beyond this height could not be reached.
  table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                         static_cast<int>(kPlays.size()) *
                             table_->verticalHeader()->defaultSectionSize() +
                         2 * table_->frameWidth());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(heading_);
  layout->addWidget(table_);
}

QString OddsView::Cell(int row, int column) const { return table_->item(row, column)->text(); }

void OddsView::Refresh(const core::HostConsole& host) {
  std::string settings = Settings(host);
  // settings_ starts empty while the built string contains separators, so the first call gets past
  // this test.
  if (settings == settings_) return;
  // Stored before the computation, so settings that yield no odds are not tried again on each call
  // either.
  settings_ = std::move(settings);
  const std::optional<double> startPoint = core::ReadNumber(host.PayAmmt[core::kStartPointField]);
  // Holds either the odds or a text saying why there are none. This text stands if the Start Point
  // cannot be read.
  std::variant<game::RoundOdds, std::string> computed = "the Start Point is not a number";
  if (startPoint) {
    computed = game::ComputeOdds(
        {host.PayAmmt, host.mode, game::ReadMultipliers(host), core::RoundDown(*startPoint)});
  }
  const auto* odds = std::get_if<game::RoundOdds>(&computed);
  table_->setEnabled(odds != nullptr);
  if (odds == nullptr) {
    heading_->setText(QStringLiteral("Odds of one round: ") +
                      ToQt(std::get<std::string>(computed)));
    // The cells are emptied so that figures from earlier settings do not stay beside the reason.
    for (int row = 0; row < table_->rowCount(); ++row) {
      for (int column = 0; column < table_->columnCount(); ++column)
        table_->item(row, column)->setText({});
    }
    return;
  }
  // Score, mode and multipliers are taken from the result, so the heading names what the odds were
  // computed with.
  heading_->setText(QStringLiteral("Odds of one round at score %1: %2, wild x%3, devil x%4")
                        .arg(static_cast<qlonglong>(odds->score))
                        .arg(ToQt(core::kModeCaptions.at(static_cast<std::size_t>(odds->mode))))
                        .arg(static_cast<qlonglong>(odds->wild))
                        .arg(static_cast<qlonglong>(odds->devil)));
  // Same order as kPlays.
  const std::array<const game::StrategyOdds*, 3> plays = {&odds->never, &odds->all, &odds->best};
  for (std::size_t row = 0; row < plays.size(); ++row) {
    const auto cells = Row(*plays[row]);
    for (std::size_t column = 0; column < cells.size(); ++column) {
      table_->item(static_cast<int>(row), static_cast<int>(column))->setText(cells[column]);
    }
  }
}

}  // namespace ui
