#include "ui/control_widget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "core/control_names.h"
#include "ui/qt_text.h"

namespace ui {
namespace {

namespace ctl = core::ctl;
using K = core::ControlKind;

bool Named(const core::Control& control, core::ControlName name) {
  return control.name == name.text;
}

bool IsPayoutLabel(const core::Control& control) {
  return Named(control, ctl::kStartPointLabel) ||
         std::any_of(ctl::kPayLbl.begin(), ctl::kPayLbl.end(),
                     [&](core::ControlName name) { return Named(control, name); });
}

Qt::Alignment LabelAlignment(const core::Control& control) {
  if (IsPayoutLabel(control)) return Qt::AlignRight | Qt::AlignVCenter;
  // The read-outs stand right before their "x".
  if (Named(control, ctl::kWildReadout) || Named(control, ctl::kDevilReadout)) {
    return Qt::AlignRight | Qt::AlignVCenter;
  }
  for (const core::ControlName centred :
       {ctl::kMoreLabel, ctl::kWildMultiplierLabel, ctl::kDevilMultiplierLabel}) {
    if (Named(control, centred)) return Qt::AlignCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* MakeLabel(const core::Control& control, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(LabelAlignment(control));
  if (Named(control, ctl::kMoreLabel)) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
  }
  return label;
}

QWidget* MakeFrame(const core::Control& control, QWidget* parent) {
  // A frame without a caption is drawn without a border.
  QWidget* frame = control.caption.empty() ? new QWidget(parent) : new QGroupBox(parent);
  // Filled, so that a frame in front (the "Deleted/Blocked" panel) hides what lies behind it.
  frame->setAutoFillBackground(true);
  return frame;
}

QWidget* MakeList(const core::Control& control, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setUniformItemSizes(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const bool selectable = Named(control, ctl::kRoster) || Named(control, ctl::kBlockedList);
  list->setSelectionMode(selectable ? QAbstractItemView::SingleSelection
                                    : QAbstractItemView::NoSelection);
  if (!selectable) list->setFocusPolicy(Qt::NoFocus);
  return list;
}

QWidget* MakeTextField(const core::Control& control, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  if (Named(control, ctl::kRoundBox[0]) || Named(control, ctl::kRoundBox[1])) {
    field->setAlignment(Qt::AlignCenter);
  }
  return field;
}

}  // namespace

bool HasOnScreenForm(const core::Control& control) {
  return control.width > 0 && control.height > 0;
}

QWidget* MakeControlWidget(const core::Control& control, QWidget* parent) {
  switch (control.kind) {
    case K::Frame:
      return MakeFrame(control, parent);
    case K::Button:
      return new QPushButton(parent);
    case K::OptionButton:
      return new QRadioButton(parent);
    case K::CheckBox: {
      auto* box = new QCheckBox(parent);
      box->setLayoutDirection(Qt::RightToLeft);  // the caption left of the box
      return box;
    }
    case K::Slider:
      return new QScrollBar(Qt::Horizontal, parent);
    case K::Label:
      return MakeLabel(control, parent);
    case K::TextField:
      return MakeTextField(control, parent);
    case K::List:
      return MakeList(control, parent);
  }
  return new QWidget(parent);
}

QString ShownCaption(std::string_view caption) {
  return ToQt(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void DrawCaption(QWidget& widget, const core::Control& control) {
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    const QString caption = ToQt(control.caption);
    if (label->text() != caption) label->setText(caption);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    const QString caption = ShownCaption(control.caption);
    if (button->text() != caption) button->setText(caption);
  } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    const QString caption = ShownCaption(control.caption);
    if (group->title() != caption) group->setTitle(caption);
  }
}

}  // namespace ui
