// The room's 8-bit texts as the room window shows them.
#pragma once

#include <QString>
#include <string_view>

#include "linkkit/code_page.h"
#include "ui/qt_text.h"

namespace ui {

inline QString FromRoom(std::string_view bytes) { return ToQt(linkkit::FromCodePage(bytes)); }

}  // namespace ui
