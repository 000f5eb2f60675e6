// The windows under real window managers on a display of the test's own: the room window stands
// beside the host window, never over it; the client area is the model's whatever the frame; every
// way of ending the host window ends the host with its shut-down; the room window closed only
// hides; both windows scale with the display's dots per inch and wear the menu entry's icon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QRect>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "wm/x_session.h"

void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using wmtest::Placed;
using wmtest::WindowManager;
using wmtest::XSession;

// The host window's client area at 96 dpi: the model's 8370 x 5040 twips less the design's frame.
constexpr QSize kClient(552, 311);

// The host window and the room window once the room window has been placed and stays put.
struct Both {
  Placed host;
  Placed room;
};

std::optional<Both> Settled(const XSession& x) {
  const std::string host = x.WaitForWindow(XSession::kHostWindow);
  const std::string room = x.WaitForWindow(XSession::kRoomWindow);
  if (host.empty() || room.empty()) return std::nullopt;
  std::optional<Both> last;
  irctest::WaitUntil(
      [&] {
        const std::optional<Placed> hostNow = x.Where(host);
        const std::optional<Placed> roomNow = x.Where(room);
        if (!hostNow || !roomNow) return false;
        const bool still =
            last && last->host.frame == hostNow->frame && last->room.frame == roomNow->frame;
        last = Both{*hostNow, *roomNow};
        if (!still) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return still;
      },
      std::chrono::seconds(20));
  return last;
}

std::string ManagerName(const testing::TestParamInfo<WindowManager>& info) {
  std::string name = wmtest::Named(info.param);
  std::erase(name, ' ');
  return name;
}

class UnderWindowManager : public testing::TestWithParam<WindowManager> {};

TEST_P(UnderWindowManager, TheRoomWindowStandsBesideTheHostWindowWhoseClientAreaIsTheModels) {
  XSession x(GetParam());
  x.StartHost();
  const std::optional<Both> both = Settled(x);
  ASSERT_TRUE(both) << x.HostOutput();
  EXPECT_EQ(both->host.client.size(), kClient);
  EXPECT_FALSE(both->room.frame.intersects(both->host.frame))
      << testing::PrintToString(both->room.frame) << " over "
      << testing::PrintToString(both->host.frame);
  EXPECT_TRUE(XSession::kScreen.contains(both->room.frame.topLeft()));
}

INSTANTIATE_TEST_SUITE_P(Windows, UnderWindowManager,
                         testing::Values(WindowManager::None, WindowManager::Openbox,
                                         WindowManager::Fluxbox),
                         ManagerName);

TEST(WindowManagers, EveryWayOfEndingTheHostWindowEndsTheHostWithItsShutDown) {
  struct Case {
    const char* name;
    WindowManager manager;
    bool displayLost;  // else the window is destroyed by another client
    int status;
  };
  for (const Case c : {Case{"destroyed, no window manager", WindowManager::None, false, 0},
                       Case{"destroyed, openbox", WindowManager::Openbox, false, 0},
                       Case{"the display lost", WindowManager::Openbox, true, 1}}) {
    SCOPED_TRACE(c.name);
    XSession x(c.manager);
    x.StartHost();
    const std::string host = x.WaitForWindow(XSession::kHostWindow);
    ASSERT_FALSE(host.empty()) << x.HostOutput();
    if (c.displayLost) {
      x.StopDisplay();
    } else {
      x.Tool("xdotool windowclose " + host);
    }
    EXPECT_EQ(x.HostEnded(), c.status) << x.HostOutput();
    const std::vector<std::string> trace = x.Trace();
    ASSERT_GE(trace.size(), 2U);
    EXPECT_THAT(std::vector<std::string>(trace.end() - 2, trace.end()),
                ElementsAre(R"({"call":"DapiUnregister","args":["Spinvane Hoster"]})",
                            R"({"call":"KillDDE","args":[]})"));
  }
}

TEST(WindowManagers, TheRoomWindowClosedHidesUntilF2AndTheHostGoesOn) {
  XSession x(WindowManager::Openbox);
  x.StartHost();
  ASSERT_TRUE(Settled(x)) << x.HostOutput();
  const std::string host = x.WaitForWindow(XSession::kHostWindow);
  x.Tool("wmctrl -i -c " + x.WaitForWindow(XSession::kRoomWindow));
  EXPECT_TRUE(irctest::WaitUntil([&] { return !x.Shown(XSession::kRoomWindow); },
                                 std::chrono::seconds(10)));
  EXPECT_FALSE(x.HostEnded(std::chrono::milliseconds(0)));
  x.Tool("xdotool windowactivate --sync " + host + " key F2");
  EXPECT_FALSE(x.WaitForWindow(XSession::kRoomWindow).empty());
  x.Tool("wmctrl -i -c " + host);
  EXPECT_EQ(x.HostEnded(), 0) << x.HostOutput();
}

// Qt 6 on X11 takes the dots per inch from Xft.dpi, and scales everything by QT_SCALE_FACTOR: at
// 144 dpi, or at 96 with a factor of 1.5, the host window is half as large again.
TEST(WindowManagers, BothWindowsScaleWithTheDotsPerInch) {
  struct Case {
    const char* name;
    std::string resources;
    std::vector<std::string> environment;
  };
  for (const Case& c : {Case{"Xft.dpi 144", "Xft.dpi:\t144", {}},
                        Case{"QT_SCALE_FACTOR 1.5", "", {"QT_SCALE_FACTOR=1.5"}}}) {
    SCOPED_TRACE(c.name);
    XSession x(WindowManager::Openbox, c.resources);
    x.StartHost(c.environment);
    const std::optional<Both> both = Settled(x);
    ASSERT_TRUE(both) << x.HostOutput();
    EXPECT_NEAR(both->host.client.width(), kClient.width() * 1.5, 1);
    EXPECT_NEAR(both->host.client.height(), kClient.height() * 1.5, 1);
    EXPECT_FALSE(both->room.frame.intersects(both->host.frame));
  }
}

// A desktop shows both windows with the menu entry's icon, at the sizes drawn for it, and matches
// them to the entry by their class (the entry's StartupWMClass).
TEST(WindowManagers, BothWindowsWearTheMenuEntrysIconAndClass) {
  XSession x(WindowManager::None);
  x.StartHost();
  for (const char* name : {XSession::kHostWindow, XSession::kRoomWindow}) {
    SCOPED_TRACE(name);
    const std::string window = x.WaitForWindow(name);
    ASSERT_FALSE(window.empty()) << x.HostOutput();
    EXPECT_THAT(x.Tool("xprop -id " + window + " WM_CLASS"),
                HasSubstr(R"("spinvane", "spinvane")"));
    const std::string icon = x.Tool("xprop -id " + window + " _NET_WM_ICON");
    EXPECT_THAT(icon, HasSubstr("Icon (48 x 48)"));
    EXPECT_THAT(icon, HasSubstr("Icon (128 x 128)"));
  }
}

}  // namespace
