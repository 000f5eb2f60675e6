#include "ui/window_ports.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "core/host_console.h"
#include "ui/qt_text.h"

namespace ui {

void ShowNotice(QWidget* window, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQt(core::kApplicationTitle), ToQt(text), QMessageBox::Ok,
                  window);
  // Texts come from the chat and the files too: never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void MessageBoxOperator::ShowMessage(const std::string& text) {
  before_.ShowMessage(text);
  if (window_ == nullptr) return;
  if (drawFirst_) drawFirst_();
  ShowNotice(window_, text);
}

void BusyLinkObserver::OnLinkBusy() {
  // As often as a frame of the screen, and no more: a retry is fast.
  constexpr qint64 kShownEveryMs = 40;
  before_.OnLinkBusy();
  if (!draw_ || (shown_.isValid() && shown_.elapsed() < kShownEveryMs)) return;
  shown_.start();
  draw_();
  QCoreApplication::processEvents();
}

void StayOnTopHint::SetTopMost(bool topMost) {
  before_.SetTopMost(topMost);
  if (window_ == nullptr) return;
  const bool shown = window_->isVisible();
  // A change of the window's flags hides it; it comes back where it was.
  window_->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
  if (shown) window_->show();
}

}  // namespace ui
