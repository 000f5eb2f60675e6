/*
 * Builds one widget for each model control that has an on-screen form, then keeps widgets and
 * model in step. Input goes through the handlers made in Connect. Clicks pass through Run, which
 * executes the command under a RunningScope, while sliders, text fields and lists write straight
 * to the model. Both ways end in Refresh, which compares each widget with its control and changes
 * what differs. Refresh blocks a widget's signals while setting its value, so drawing does not
 * come back as input. A close during a command is put off until that command has returned.
 */
#include "ui/host_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>
#include <QSignalBlocker>
#include <utility>

#include "core/control_names.h"
#include "core/window_panels.h"
#include "game/stop_notices.h"
#include "ui/busy_look.h"
#include "ui/control_widget.h"
#include "ui/qt_text.h"
#include "ui/twips.h"

namespace ui {
namespace {

namespace ctl = core::ctl;
using K = core::ControlKind;

// The control's place in twips from the window's inner top-left corner.
QRect DesignRect(const core::Controls& controls, const core::Control& control) {
  // Positions in the model are relative to the parent, so the offsets are summed up the chain:
  // left 120 in a frame at left 600 gives 720. The size stays the control's own.
  QRect rect(control.left, control.top, control.width, control.height);
  for (const core::Control* c = &control; !c->parent.empty();) {
    c = &controls[core::ControlName{c->parent}];
    rect.translate(c->left, c->top);
  }
  return rect;
}

// Walks up the parents, so a control nested several frames deep counts as inside. The frame itself
// does not count.
bool Inside(const core::Controls& controls, const core::Control& control, core::ControlName frame) {
  for (const core::Control* c = &control; !c->parent.empty();) {
    if (c->parent == frame.text) return true;
    c = &controls[core::ControlName{c->parent}];
  }
  return false;
}

// DrawValue dereferences the result at once, so a control of kind Slider needs its line here.
const core::Slider* SliderNamed(const core::HostConsole& host, std::string_view name) {
  if (name == ctl::kDelaySlider.text) return &host.HScroll1();
  if (name == ctl::kDevilSlider.text) return &host.HScroll2();
  if (name == ctl::kWildSlider.text) return &host.HScroll3();
  return nullptr;
}

void DrawList(QListWidget& widget, const core::StateList& list) {
  // Without this, changing rows or selection would fire itemSelectionChanged, whose handler writes
  // to the model and calls Refresh again.
  const QSignalBlocker blocker(widget);
  // Surplus rows go from the end. takeItem gives up ownership, so the item is deleted here.
  const auto count = static_cast<int>(list.Count());
  while (widget.count() > count) delete widget.takeItem(widget.count() - 1);
  for (int row = 0; row < count; ++row) {
    const QString text = ToQt(list.Item(row));
    // Rows are added one at a time, so the first missing row equals the count: growing from 2 to 4
    // items adds at row 2, then at row 3.
    if (row == widget.count()) {
      widget.addItem(text);
    } else if (widget.item(row)->text() != text) {
      widget.item(row)->setText(text);
    }
  }
  if (!list.IsSelectable()) return;
  const QList<QListWidgetItem*> selected = widget.selectedItems();
  // No selection becomes -1, the value the selection handler also writes to the model, so the two
  // compare directly.
  const int shown = selected.empty() ? -1 : widget.row(selected.front());
  if (shown == list.Selected()) return;
  if (list.Selected() < 0) {
    widget.clearSelection();
  } else {
    widget.setCurrentRow(static_cast<int>(list.Selected()));
  }
}

// The twips of the design's window frame: a caption bar of 19 pixels at 96 dpi and a border of 3
// on each side. The model's sizes are outer sizes of a window with this frame.
constexpr int kDesignFrameWidth = 2 * 45;
// A pixel at 96 dpi is 15 twips, so 19 pixels make 285 and 3 make 45: the frame takes 375 twips of
// height and 90 of width.
constexpr int kDesignFrameHeight = 285 + 2 * 45;

// The window's state while a command runs: the input guard armed, the busy look, the progress
// strip shown. Undone however the command ends.
class RunningScope {
 public:
  RunningScope(bool& running, InputGuard& guard, QWidget& window, ProgressStrip& progress,
               std::string_view caption)
      : running_(running), armed_(guard), look_(window, progress), progress_(progress) {
    running_ = true;
    progress_.Begin(caption);
  }
  ~RunningScope() {
    // The body of a destructor runs before the members are destroyed, so armed_ still holds the
    // guard during the event processing below.
    progress_.End();
    // Input still queued arrived during the command: seen now, while the guard drops it.
    QCoreApplication::processEvents();
    // Cleared after the events are handled: a close among them still takes the deferred path in
    // closeEvent, and Run carries it out once this scope has ended.
    running_ = false;
  }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  bool& running_;
  InputGuard::Armed armed_;
  BusyLook look_;
  ProgressStrip& progress_;
};

}  // namespace

HostWindow::HostWindow(HostWindowParts parts)
    : host_(parts.host),
      stop_(parts.stop),
      clock_(parts.clock),
      tell_(std::move(parts.tell)),
      drawn_(std::move(parts.drawn)) {
  // Fixed size: no minimise or maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // The order matters: Build fills shown_, which Refresh walks, and Refresh also uses progress_,
  // so the first drawing comes last.
  Build();
  progress_ = new ProgressStrip(this);
  guard_.Guard(*this);
  if (parts.boxes != nullptr) parts.boxes->SetWindow(this, [this] { Refresh(); });
  if (parts.busyLink != nullptr) parts.busyLink->SetWindow([this] { Refresh(); });
  Refresh();
}

void HostWindow::Build() {
  for (const core::Control& control : host_.controls.All()) {
    if (!HasOnScreenForm(control)) continue;
    // WidgetOf finds just what this loop has already added, so a frame must come before its
    // contents in the list. Otherwise the child would get a null parent.
    QWidget* parent = control.parent.empty() ? this : WidgetOf(control.parent);
    QWidget* widget = MakeControlWidget(control, parent);
    widget->setAccessibleName(AccessibleName(host_.controls, control));
    if (auto* slider = qobject_cast<QScrollBar*>(widget)) {
      slider->setSingleStep(1);
      slider->setPageStep(1);
    }
    // The focus policy is saved before Refresh can replace it with NoFocus, so that it can be
    // restored later.
    shown_.push_back({control.name, widget, widget->focusPolicy()});
    Connect(control, widget);
  }
  // A score always stands beside its name.
  auto* roster = qobject_cast<QListWidget*>(WidgetOf(ctl::kRoster.text));
  auto* scores = qobject_cast<QListWidget*>(WidgetOf(ctl::kScores.text));
  // The two links do not loop forever, because a scroll bar emits valueChanged only on a real
  // change: roster to 5 sets scores to 5, which sets roster to 5 again, and nothing follows.
  connect(roster->verticalScrollBar(), &QScrollBar::valueChanged, scores->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(scores->verticalScrollBar(), &QScrollBar::valueChanged, roster->verticalScrollBar(),
          &QScrollBar::setValue);
}

void HostWindow::Connect(const core::Control& control, QWidget* widget) {
  // The handlers capture a copy of the name and look the control up when they fire, so they hold
  // no reference to the argument.
  const std::string name = control.name;
  switch (control.kind) {
    case K::Button:
    case K::OptionButton:
    case K::CheckBox:
      // Qt emits clicked for a user's click but not for setChecked, so drawing a check box or
      // option button starts no command.
      connect(
          qobject_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this, [this, name] {
            const core::Control& clicked = host_.controls[core::ControlName{name}];
            if (BehindBlockedPanel(clicked)) return;
            // The caption as clicked: the command may change it.
            Run(std::string(clicked.caption), [this, name] { return game::Click(host_, name); });
          });
      break;
    case K::Slider:
      // valueChanged also fires when the program sets the value. The signal blocker in DrawValue
      // keeps a drawing from being written back here.
      connect(qobject_cast<QScrollBar*>(widget), &QScrollBar::valueChanged, this,
              [this, name](int value) {
                host_.SetSlider(name, value);
                Refresh();
              });
      break;
    case K::TextField:
      // textEdited reports typing and not setText, so the model receives just what the operator
      // enters.
      connect(qobject_cast<QLineEdit*>(widget), &QLineEdit::textEdited, this,
              [this, name](const QString& text) {
                *host_.TextField(name) = FromQt(text);
                Refresh();
              });
      break;
    case K::List: {
      auto* list = qobject_cast<QListWidget*>(widget);
      connect(list, &QListWidget::itemSelectionChanged, this, [this, name, list] {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        host_.List(name)->Select(selected.empty() ? -1 : list->row(selected.front()));
        Refresh();
      });
      break;
    }
    case K::Frame:
    case K::Label:
      break;
  }
}

void HostWindow::Run(const std::string& caption, const std::function<game::ControlUse()>& use) {
  // Events can be processed while a command runs, so a second command could begin inside the
  // first. It is dropped here, not queued.
  if (running_) return;
  runningCaption_ = caption;
  game::ControlUse result = game::ControlUse::Done;
  {
    // The scope closes before the lines below it, because close() would be put off again if
    // running_ were still true.
    const RunningScope scope(running_, guard_, *this, *progress_, caption);
    result = use();
  }
  Refresh();
  // With a close pending, this notice is left out, since the closing notice covers the same
  // command and the operator is told once.
  if (result == game::ControlUse::Stopped && !closePending_) {
    tell_(game::StoppedCommandNotice(host_, caption));
  }
  if (closePending_) {
    // The close tells how far the command came, with what the snapshot lacks.
    if (result == game::ControlUse::Stopped) stopped_ = caption;
    close();
  }
}

// Both rectangles are measured from the window's corner, so controls with different parents can be
// compared. Touching edges do not overlap: with a panel at left 1000 and width 500, a control at
// left 1499 can be behind it, but one at 1500 is not.
bool HostWindow::BehindBlockedPanel(const core::Control& control) const {
  const core::Control& panel = host_.controls[ctl::kBlockedPanel];
  if (!host_.controls.IsVisible(panel) || Inside(host_.controls, control, ctl::kBlockedPanel)) {
    return false;
  }
  return DesignRect(host_.controls, panel).intersects(DesignRect(host_.controls, control));
}

QWidget* HostWindow::WidgetOf(std::string_view name) const {
  for (const Shown& shown : shown_) {
    if (shown.name == name) return shown.widget;
  }
  return nullptr;
}

void HostWindow::Refresh() {
  const double dpiX = logicalDpiX();
  const double dpiY = logicalDpiY();
  for (const Shown& shown : shown_) {
    const core::Control& control = host_.controls[core::ControlName{shown.name}];
    QWidget& widget = *shown.widget;
    // Qt places a child relative to its parent, as the model does, so no parent offsets are added
    // here.
    const QRect place(TwipsToPixels(control.left, dpiX), TwipsToPixels(control.top, dpiY),
                      TwipsToPixels(control.width, dpiX), TwipsToPixels(control.height, dpiY));
    const bool moved = widget.geometry() != place;
    if (moved) widget.setGeometry(place);
    // isHidden is the widget's own flag, whereas isVisible also depends on its parents and would
    // differ for every child of a hidden frame. Equal values here mean that widget and model
    // disagree.
    if (widget.isHidden() == control.visible) widget.setVisible(control.visible);
    // This likewise tests the widget's own disabled flag, since isEnabled would also report a
    // disabled parent.
    if (widget.testAttribute(Qt::WA_ForceDisabled) == control.enabled) {
      widget.setEnabled(control.enabled);
    }
    // DrawCaption stands first so that it runs even when the widget has moved; the short-circuit
    // can then skip nothing that is needed.
    if (DrawCaption(widget, control) || moved) FitCaption(widget);
    // Tab passes over what the operator cannot see: a control behind the shown "Deleted/Blocked"
    // panel, so that no key presses it, and the payout panel while the window's foot hides it.
    const bool unseen =
        BehindBlockedPanel(control) || (host_.window.height != core::kPayoutPanelShownHeight &&
                                        Inside(host_.controls, control, ctl::kPayoutFrame));
    const Qt::FocusPolicy focus = unseen ? Qt::NoFocus : shown.focus;
    if (widget.focusPolicy() != focus) widget.setFocusPolicy(focus);
    DrawValue(control, widget);
  }
  const QString caption = ToQt(host_.window.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  DrawSize();
  progress_->ShowLinkStatus(host_.LinkStatus, host_.linkNotice);
  // Followers are told last, when the widgets, title, size and link status already match the
  // model.
  if (drawn_) drawn_();
  emit Drawn();
}

void HostWindow::DrawValue(const core::Control& control, QWidget& widget) {
  // The casts below rely on MakeControlWidget giving each kind the widget class named in its case.
  const QSignalBlocker blocker(widget);
  switch (control.kind) {
    case K::TextField: {
      auto& field = static_cast<QLineEdit&>(widget);
      const QString text = ToQt(*host_.TextField(control.name));
      // setText moves the cursor to the end. As Refresh follows each keystroke, setting equal text
      // would throw the cursor out of the middle of a word.
      if (field.text() != text) field.setText(text);
      break;
    }
    case K::CheckBox: {
      auto& box = static_cast<QCheckBox&>(widget);
      const bool on = *host_.Check(control.name);
      if (box.isChecked() != on) box.setChecked(on);
      break;
    }
    case K::OptionButton: {
      auto& option = static_cast<QRadioButton&>(widget);
      // The mode number indexes kMode, so that table must keep the order of the mode values; at()
      // throws on a number outside it.
      const bool on = ctl::kMode.at(static_cast<std::size_t>(host_.mode)).text == control.name;
      if (option.isChecked() != on) option.setChecked(on);
      break;
    }
    case K::Slider: {
      auto& bar = static_cast<QScrollBar&>(widget);
      const core::Slider& slider = *SliderNamed(host_, control.name);
      // The range goes first because setValue clamps to it: with an old maximum of 99, a value of
      // 150 would end up as 99.
      if (bar.minimum() != slider.min || bar.maximum() != slider.max) {
        bar.setRange(slider.min, slider.max);
      }
      if (bar.value() != slider.value) bar.setValue(slider.value);
      break;
    }
    case K::List:
      DrawList(static_cast<QListWidget&>(widget), *host_.List(control.name));
      break;
    case K::Button:
    case K::Frame:
    case K::Label:
      break;
  }
}

void HostWindow::DrawSize() {
  // The client area is the model's outer size less the design's frame, whatever frame the window
  // manager draws, if any: so it shows exactly the panels the model shows.
  const QSize client(TwipsToPixels(host_.window.width - kDesignFrameWidth, logicalDpiX()),
                     TwipsToPixels(host_.window.height - kDesignFrameHeight, logicalDpiY()));
  // A fixed size is an equal minimum and maximum, so both are compared. A model height of 6000
  // twips leaves 5625 for the client area, or 375 pixels at 96 dpi.
  if (minimumSize() != client || maximumSize() != client) setFixedSize(client);
  const int stripHeight = progress_->sizeHint().height();
  // The strip lies over the bottom edge of the client area and adds no height to the window.
  const QRect strip(0, client.height() - stripHeight, client.width(), stripHeight);
  if (progress_->geometry() != strip) progress_->setGeometry(strip);
}

void HostWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The command ends at its next wait and says how far it came; the close follows it.
    closePending_ = true;
    // The stop is raised before the clock is interrupted, so it already stands when the wait is
    // woken.
    stop_.Raise();
    clock_.Interrupt();
    event->ignore();
    return;
  }
  event->accept();
  // A further close event is accepted without a second notice or a second Closed signal.
  if (closed_) return;
  closed_ = true;
  if (const auto notice = EndingNotice()) tell_(*notice);
  emit Closed();
}

// A running command takes precedence over one stopped earlier. With neither, the empty optional is
// passed on. The views point into this window's own strings, which outlive the call.
std::optional<std::string> HostWindow::EndingNotice() const {
  return game::EndingNotice(host_, running_ ? std::optional<std::string_view>(runningCaption_)
                                            : std::optional<std::string_view>(stopped_));
}

}  // namespace ui
