// Rows of a table one line of text high, whatever their cells hold.
#pragma once

#include <QHeaderView>
#include <QTableWidget>

namespace ui {

inline void KeepRowsOneLineHigh(QTableWidget& table) {
  table.setWordWrap(false);
  QHeaderView& rows = *table.verticalHeader();
  rows.setSectionResizeMode(QHeaderView::Fixed);
  rows.setDefaultSectionSize(rows.minimumSectionSize());  // a line of the header's font
}

}  // namespace ui
