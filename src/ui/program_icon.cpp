/*
 * Builds one icon from four square PNG resources between 48 and 256 pixels.
 */
#include "ui/program_icon.h"

#include <QString>

namespace ui {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {48, 64, 128, 256}) {
    icon.addFile(QString(":/spinvane/%1x%1/apps/spinvane.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace ui
