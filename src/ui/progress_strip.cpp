/*
 * Shows a command's progress and the link's state in one row. Begin shows the strip with a busy
 * bar, Report turns that into a count, and End hides it. The link text is updated separately, even
 * while the strip is hidden.
 */
#include "ui/progress_strip.h"

#include <QHBoxLayout>
#include <algorithm>
#include <climits>

#include "linkkit/link_status.h"
#include "ui/qt_text.h"

namespace ui {
namespace {

// QProgressBar takes int, so a negative count becomes 0 and one above INT_MAX becomes INT_MAX.
int Clamped(std::ptrdiff_t count) {
  return static_cast<int>(std::clamp<std::ptrdiff_t>(count, 0, INT_MAX));
}

// A link status as the operator reads it.
QString LinkStatusWords(std::string_view status) {
  // An empty status reads as ready, and an unknown one is shown as it stands by the last line.
  if (status.empty() || status == linkkit::kStatusSent) return QStringLiteral("link ready");
  if (status == linkkit::kStatusBusy) return QStringLiteral("link busy, retrying");
  if (status == linkkit::kStatusNotConnected) return QStringLiteral("not connected");
  if (status == linkkit::kStatusRefused) return QStringLiteral("line refused");
  if (status == linkkit::kStatusBadSettings) return QStringLiteral("bad link settings");
  return QStringLiteral("link status ") + ToQt(status);
}

}  // namespace

ProgressStrip::ProgressStrip(QWidget* parent)
    : QWidget(parent),
      status_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      link_(new QLabel(this)) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  status_->setTextFormat(Qt::PlainText);
  link_->setTextFormat(Qt::PlainText);
  bar_->setTextVisible(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(status_, 3);
  layout->addWidget(bar_, 1);
  layout->addWidget(link_, 2);
  hide();
}

void ProgressStrip::Begin(std::string_view caption) {
  status_->setText(ToQt(caption) + QStringLiteral(" ..."));
  bar_->setRange(0, 0);  // busy, with no count yet
  show();
  // Puts the strip above sibling widgets that share its place.
  raise();
}

void ProgressStrip::End() { hide(); }

void ProgressStrip::Report(const core::Activity& activity, std::ptrdiff_t done,
                           std::ptrdiff_t total) {
  status_->setText(QStringLiteral("%1: %2 of %3")
                       .arg(ToQt(activity.doing))
                       .arg(static_cast<qlonglong>(done))
                       .arg(static_cast<qlonglong>(total)));
  // The range comes before the value, since QProgressBar ignores a value outside it: 8 would be
  // lost on a bar still ending at 5. A total of 0 shows as busy.
  bar_->setRange(0, Clamped(total));
  bar_->setValue(Clamped(done));
}

void ProgressStrip::ShowLinkStatus(const std::string& status, const std::string& notice) {
  QString text = LinkStatusWords(status);
  if (!notice.empty()) text += QStringLiteral(" \u00b7 ") + ToQt(notice);
  if (link_->text() != text) link_->setText(text);
}

}  // namespace ui
