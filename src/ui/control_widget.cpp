/*
 * Turns a control of the model into a Qt widget and draws, measures and fits its caption.
 * MakeControlWidget picks the widget by kind and leaves labels, frames, lists and text fields to
 * helpers, which choose styles by the control's name. The caption is not set there: DrawCaption
 * writes it, and FitCaption narrows the font until CaptionWidth is within CaptionRoom. These
 * measure the widget as it stands, so its caption and size have to be set before fitting.
 */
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
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "core/control_names.h"
#include "core/field_labels.h"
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
  // QLabel would otherwise guess the format, and a caption holding something like <b> would be
  // drawn as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(LabelAlignment(control));
  if (Named(control, ctl::kMoreLabel)) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
  }
  return label;
}

// The caption at creation decides the widget for good: DrawCaption does nothing on a plain
// QWidget, so a frame made without a caption cannot gain one later.
QWidget* MakeFrame(const core::Control& control, QWidget* parent) {
  // A frame without a caption is drawn without a border, and unfilled: the design lets its edge
  // lie over the border of the controls beside it, which stay whole.
  if (control.caption.empty()) return new QWidget(parent);
  auto* frame = new QGroupBox(parent);
  // Filled, so that a frame in front (the "Deleted/Blocked" panel) hides what lies behind it.
  frame->setAutoFillBackground(true);
  return frame;
}

QWidget* MakeList(const core::Control& control, QWidget* parent) {
  auto* list = new QListWidget(parent);
  // The view then measures one item and takes its size for the rest, so the rows must all be
  // equally high.
  list->setUniformItemSizes(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const bool selectable = Named(control, ctl::kRoster) || Named(control, ctl::kBlockedList);
  list->setSelectionMode(selectable ? QAbstractItemView::SingleSelection
                                    : QAbstractItemView::NoSelection);
  // Tab and clicks pass over a list in which nothing can be selected; the two selectable lists
  // keep Qt's own focus policy.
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
  // Both sides must be positive: a control 120 wide and 0 high has no form.
  return control.width > 0 && control.height > 0;
}

QWidget* MakeControlWidget(const core::Control& control, QWidget* parent) {
  switch (control.kind) {
    case K::Frame:
      return MakeFrame(control, parent);
    case K::Button: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(true);  // Enter presses the button that has the focus, as Space does
      if (Named(control, ctl::kFoldButton)) {
        button->setAccessibleDescription(QStringLiteral("Folds the side panels away or back"));
      }
      return button;
    }
    case K::OptionButton:
      return new QRadioButton(parent);
    case K::CheckBox: {
      auto* box = new QCheckBox(parent);
      box->setLayoutDirection(Qt::RightToLeft);  // the caption left of the box
      return box;
    }
    case K::Slider: {
      auto* slider = new QScrollBar(Qt::Horizontal, parent);
      slider->setFocusPolicy(Qt::StrongFocus);  // reached by Tab, moved by the arrow keys
      return slider;
    }
    case K::Label:
      return MakeLabel(control, parent);
    case K::TextField:
      return MakeTextField(control, parent);
    case K::List:
      return MakeList(control, parent);
  }
  // Reached by a kind that no case above takes: the caller gets a blank widget, not null.
  return new QWidget(parent);
}

QString AccessibleName(const core::Controls& controls, const core::Control& control) {
  // Reads the caption as it is at the time of the call, so a name taken earlier does not follow a
  // label whose caption changes; it has to be asked for again.
  const auto caption = [&](core::ControlName name) { return ToQt(controls[name].caption); };
  for (const auto& [label, field] : core::kFieldLabels) {
    if (Named(control, field)) return caption(label);
  }
  if (Named(control, ctl::kWildSlider)) return caption(ctl::kWildMultiplierLabel);
  if (Named(control, ctl::kDevilSlider)) return caption(ctl::kDevilMultiplierLabel);
  if (Named(control, ctl::kDelaySlider)) return caption(ctl::kDelayFrame);
  if (Named(control, ctl::kBlockedList)) return caption(ctl::kBlockedPanel);
  if (Named(control, ctl::kRoster)) return QStringLiteral("Players");
  if (Named(control, ctl::kScores)) return QStringLiteral("Scores");
  return {};
}

QString ShownCaption(std::string_view caption) {
  // Doubling makes Qt draw the character itself: "R&D" becomes "R&&D" and shows as "R&D".
  return ToQt(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The comparison is made in the form the widget holds. A button captioned "R&D" holds "R&&D", and
// comparing it with the raw caption would report a change at every call.
bool DrawCaption(QWidget& widget, const core::Control& control) {
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    // Not doubled as for buttons and groups: MakeLabel sets no buddy, and a QLabel without one
    // draws "&" as it stands.
    const QString caption = ToQt(control.caption);
    if (label->text() == caption) return false;
    label->setText(caption);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    const QString caption = ShownCaption(control.caption);
    if (button->text() == caption) return false;
    button->setText(caption);
  } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    const QString caption = ShownCaption(control.caption);
    if (group->title() == caption) return false;
    group->setTitle(caption);
  } else {
    return false;
  }
  return true;
}

int CaptionRoom(const QWidget& widget) {
  const QStyle& style = *widget.style();
  // Tested before QAbstractButton, which is its base class and would take push buttons too. With a
  // button margin of 6 and a frame width of 2, a button 100 wide leaves 100 - 6 - 2 * 2 = 90.
  if (qobject_cast<const QPushButton*>(&widget) != nullptr) {
    // As Qt sizes a push button to its text.
    return widget.width() - style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget) -
           2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
  }
  if (qobject_cast<const QAbstractButton*>(&widget) != nullptr) {
    QStyleOptionButton option;
    // Copies the widget's size, state and font metrics into the option; the style works out the
    // contents rectangle from these, so without them it would not be this widget's.
    option.initFrom(&widget);
    const bool radio = qobject_cast<const QRadioButton*>(&widget) != nullptr;
    return style
        .subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                        &option, &widget)
        .width();
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    // The style places the title by its text and alignment, so both have to be in the option
    // before the rectangle is asked for.
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.textAlignment = group->alignment();
    // The title stands inside the frame, as far from its right end as from its left.
    const QRect label =
        style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // A title that starts 9 pixels from the left in a frame 200 wide has 200 - 2 * 9 = 182.
    return widget.width() - 2 * label.left();
  }
  return widget.contentsRect().width();
}

// A widget that is no label, button or group has an empty text and so the width 0, which makes
// FitCaption leave it at full width. The mnemonic flag counts the "&&" of a button or group as the
// one character drawn.
int CaptionWidth(const QWidget& widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) text = group->title();
  return widget.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

void FitCaption(QWidget& widget) {
  // Narrower by a percent at a time, down to three quarters of the width; never wider.
  constexpr int kNarrowest = 75;
  QFont font = widget.font();
  // Undoes an earlier narrowing first, so that a caption that became shorter, or a widget that
  // became wider, gets its full width back.
  font.setStretch(QFont::Unstretched);
  widget.setFont(font);
  const int room = CaptionRoom(widget);
  // Starts at 99, as 100 is already set, and runs at most 25 times. The font must be set at each
  // step because CaptionWidth measures with the widget's own font. If 100 pixels of text have a
  // room of 90 and shrink in proportion, it stops at 90; a caption still too wide at 75 stays at
  // 75 and does not fit.
  for (int stretch = QFont::Unstretched - 1; stretch >= kNarrowest && CaptionWidth(widget) > room;
       --stretch) {
    font.setStretch(stretch);
    widget.setFont(font);
  }
}

}  // namespace ui
