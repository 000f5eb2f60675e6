// The program's icon, as the desktop entry shows it: the windows show it as their own.
#pragma once

#include <QIcon>

namespace ui {

// The icon at each size it is drawn in, from the program's resources.
QIcon ProgramIcon();

}  // namespace ui
