// The windows' icon is the menu entry's: drawn at each size the desktop uses, from the program's
// own resources, so that no size is a scaled copy of another and none is missing.
#include "ui/program_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

TEST(ProgramIcon, IsDrawnAtEverySizeTheDesktopUses) {
  const QIcon icon = ui::ProgramIcon();
  const QList<QSize> sizes = {{48, 48}, {64, 64}, {128, 128}, {256, 256}};
  EXPECT_EQ(icon.availableSizes(), sizes);
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.width());
    const QImage image = icon.pixmap(size).toImage();
    ASSERT_EQ(image.size(), size);
    // The cabinet's middle is opaque, its corner (outside the rounded body) transparent.
    EXPECT_EQ(qAlpha(image.pixel(size.width() / 2, size.height() / 2)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  }
}

}  // namespace
