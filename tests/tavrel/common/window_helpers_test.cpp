// Centring on the screen, the window list entry and a control's background.
#include "common/window_helpers.h"
#include "tavrel/common/app_fixture.h"

#include "pm/gpi.h"

using namespace shelltest;

namespace {

class WindowHelpers : public ShellTest {
  protected:
    HWND frameOf(LONG cx, LONG cy) {
        return WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", 0, 5, 5, cx, cy, NULLHANDLE, HWND_TOP, 1,
                               nullptr, nullptr);
    }
};

TEST_F(WindowHelpers, CentreDlgBox2PlacesTruncatingTowardZeroAndShowsAndActivates) {
    driver.setScreenSize(1024, 768);
    struct Case {
        LONG cx, cy, x, y;
    };
    for (const Case& c : {Case{300, 200, 362, 284}, Case{301, 201, 361, 283},
                          Case{1100, 900, -38, -66}, Case{1025, 769, 0, 0}}) {
        const HWND f = frameOf(c.cx, c.cy);
        CentreDlgBox2(f);
        SWP swp;
        WinQueryWindowPos(f, &swp);
        EXPECT_EQ(swp.x, c.x) << c.cx;
        EXPECT_EQ(swp.y, c.y) << c.cy;
        EXPECT_EQ(swp.cx, c.cx) << "the size stays";
        EXPECT_TRUE(WinIsWindowVisible(f));
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), f);
        WinDestroyWindow(f);
    }
}

TEST_F(WindowHelpers, SetTaskListPgmNameEntersTheWindowAndTheTaskBarShowsItsTitle) {
    const HWND f = frameOf(100, 50);
    SetTaskListPgmName(f, "Tavrel");
    EXPECT_NE(hSwitch, NULLHANDLE);
    WinSetWindowText(f, "Tavrel");
    EXPECT_EQ(widgetOf(f)->windowTitle(), "Tavrel");
    WinDestroyWindow(f);
    SetTaskListPgmName(f, "Tavrel");
    EXPECT_EQ(hSwitch, NULLHANDLE) << "no entry for a window that is gone";
}

TEST_F(WindowHelpers, SetControlBColorGivesTheControlTheColoursRgbAsBackground) {
    const HWND f = frameOf(100, 50);
    const HWND list = WinCreateWindow(f, WC_STATIC, "", WS_VISIBLE | SS_TEXT, 0, 0, 50, 20, f,
                                      HWND_TOP, 502, nullptr, nullptr);
    for (const auto& [index, rgb] : {std::pair{CLR_WHITE, 0xFFFFFFu}, std::pair{CLR_BLACK, 0u},
                                     std::pair{CLR_DARKRED, 0x800000u}}) {
        SetControlBColor(f, 502, index);
        ULONG stored = 0xDEADBEEF;
        ULONG id = 0;
        EXPECT_EQ(WinQueryPresParam(list, PP_BACKGROUNDCOLOR, 0, &id, sizeof(stored), &stored,
                                    QPF_NOINHERIT),
                  4u);
        EXPECT_EQ(stored, rgb) << "colour index " << index;
    }
    WinDestroyWindow(f);
}

} // namespace
