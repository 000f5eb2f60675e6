// The room window goes beside the host window, never over it: right, else left, else below,
// else where most of it shows.
#include "ui/room_placement.h"

#include <gtest/gtest.h>

#include <QRect>

namespace {

TEST(RoomPlacement, TheRoomWindowGoesBesideTheHostNeverOverIt) {
  struct Case {
    const char* name;
    QRect host;
    QRect room;  // the room window's frame
  };
  const QRect screen(0, 0, 1280, 1024);
  const QSize room(702, 665);
  const QSize smallest(390, 397);
  for (const Case& c : {
           Case{"to the right", {0, 0, 554, 332}, {554, 0, 702, 665}},
           Case{"on the right edge: to the left", {726, 500, 554, 332}, {24, 359, 702, 665}},
           Case{"too wide for either: below", {100, 20, 1000, 332}, {100, 352, 702, 665}},
           // Centred: no side holds the whole window; below, made lower, most of it shows.
           Case{"centred", {363, 346, 554, 332}, {363, 678, 702, 397}},
           Case{"filling the screen: beside it, off the screen",
                {0, 0, 1280, 1024},
                {1280, 0, 390, 665}},
       }) {
    SCOPED_TRACE(c.name);
    const QRect placed = ui::BesideHost(c.host, room, smallest, screen);
    EXPECT_EQ(placed, c.room);
    EXPECT_FALSE(placed.intersects(c.host));
  }
}

}  // namespace
