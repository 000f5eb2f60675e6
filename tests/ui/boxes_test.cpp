// A message box speaks of what the window already shows: the window draws the model before it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "core/control_names.h"
#include "ui/window_fixture.h"

namespace {

namespace ctl = core::ctl;
using testing_support::WindowHost;

TEST(Boxes, TheBoxAfterLoadComesOnceTheFieldsShowTheLoadedValues) {
  WindowHost test(WindowHost::Messages::InBoxes);
  auto* field = qobject_cast<QLineEdit*>(test.Widget(ctl::kPayAmmt[17].text));
  // Each box, as it opens, with what the field shows then; answered at once.
  std::vector<std::string> seen;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen.push_back(box->text().toStdString() + " | " + field->text().toStdString());
      box->accept();
    }
  });
  answer.start(0);
  test.Click(ctl::kShowHidePayouts.text);
  test.Click(ctl::kSavePayouts.text);
  field->selectAll();
  QTest::keyClicks(field, "555");
  ASSERT_EQ(test.host.PayAmmt[17], "555");
  test.Click(ctl::kLoadPayouts.text);
  EXPECT_THAT(seen, testing::ElementsAre(
                        "Payouts, Rounds, and Machine Settings saved to vantorSettings.ini | 100",
                        "Loaded Payouts, Rounds, and Machine Settings | 100"));
}

}  // namespace
