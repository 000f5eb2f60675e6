// The on-screen form of one control of the model: the widget of its kind, with the styles of the
// design that the model does not carry.
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

#include "core/controls.h"

namespace ui {

// The host's hidden state (the "Spin #" group, hidden fields, lists and check boxes) has no place
// in the design, and so no on-screen form.
bool HasOnScreenForm(const core::Control& control);

// A new widget for the control, not yet placed or captioned.
QWidget* MakeControlWidget(const core::Control& control, QWidget* parent);

// What a screen reader names a control that shows no caption of its own (a field, a slider, a
// list): the caption of the label or frame that names it on screen. Empty for the others, which
// Qt names by the caption they show, as it changes.
QString AccessibleName(const core::Controls& controls, const core::Control& control);

// The caption as a button or group shows it: Qt reads "&" as a mnemonic, the model means it.
QString ShownCaption(std::string_view caption);

// Sets the widget's caption to the control's when they differ; returns whether it changed.
bool DrawCaption(QWidget& widget, const core::Control& control);

// The width the widget's style leaves for its caption's text, in pixels.
int CaptionRoom(const QWidget& widget);
// The width of the widget's caption in its own font.
int CaptionWidth(const QWidget& widget);
// Narrows the widget's font, as little as needed, where the caption would not fit its room.
void FitCaption(QWidget& widget);

}  // namespace ui
