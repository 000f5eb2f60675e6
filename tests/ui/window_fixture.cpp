/*
 * Brings a host up on the test's own ports and, for the window, hooks the virtual clock's waits so
 * that each one redraws before the test acts.
 */
#include "ui/window_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "console/program_runner.h"
#include "core/lifecycle.h"
#include "link/link_session.h"

namespace testing_support {

TracedHost::TracedHost() {
  core::StartUp(host, hostlink::OpenLink);
  traceText.str("");
}

std::vector<std::string> TracedHost::TakeTrace() {
  std::vector<std::string> lines = Lines(traceText.str());
  traceText.str("");
  return lines;
}

// The window is the last member and so is destroyed first, while the notices and closed that its
// callbacks write to still exist.
WindowHost::WindowHost(Messages shown)
    : window(std::make_unique<ui::HostWindow>(ui::HostWindowParts{
          host, stop, windowClock, [this](const std::string& text) { notices.push_back(text); },
          shown == Messages::InBoxes ? &boxes : nullptr, &observer})) {
  // The host was built with no progress port, as the window did not exist yet.
  host.ports.progress = &window->Progress();
  windowClock.OnWait([this] {
    window->Refresh();
    if (duringWait) duringWait();
  });
  QObject::connect(window.get(), &ui::HostWindow::Closed, [this] { closed = true; });
  window->show();
}

void WindowHost::Click(std::string_view name) {
  auto* button = qobject_cast<QAbstractButton*>(Widget(name));
  // A failed assertion returns from Click alone; the calling test runs on.
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace testing_support
