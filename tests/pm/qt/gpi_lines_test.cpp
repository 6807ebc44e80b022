// Lines drawn through a presentation space while a static paints: at the
// exact pixels named in the window's coordinates, also one pixel outside the
// window, over what the static painted first.
#include "pm/qt/qt_fixture.h"

using namespace qttest;

namespace {

PFNWP staticProc = nullptr;

// Outlines the static one pixel outside its left, top and right edges and
// on its bottom row: red on the left and top, blue on the right and bottom.
MRESULT OutlineProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    staticProc(hwnd, msg, mp1, mp2);
    if (msg == WM_PAINT) {
        RECTL r;
        WinQueryWindowRect(hwnd, &r);
        const HPS hps = WinGetPS(hwnd);
        GpiSetColor(hps, CLR_RED);
        POINTL p{r.xLeft - 1, r.yBottom};
        GpiMove(hps, &p);
        p = {r.xLeft - 1, r.yTop};
        GpiLine(hps, &p);
        p = {r.xRight, r.yTop};
        GpiLine(hps, &p);
        GpiSetColor(hps, CLR_BLUE);
        p = {r.xRight, r.yBottom};
        GpiLine(hps, &p);
        p = {r.xLeft, r.yBottom};
        GpiLine(hps, &p);
        p = {r.xLeft + 2, r.yBottom + 2};
        GpiMove(hps, &p);
        p = {r.xLeft + 6, r.yBottom + 6};
        GpiLine(hps, &p); // a diagonal, both ends drawn
        WinReleasePS(hps);
    }
    return nullptr;
}

class GpiLines : public QtLayerTest {};

TEST_F(GpiLines, EdgesLandOnThePixelsNamedAroundAndOnTheStatic) {
    const LONG H = 100;
    const HWND frame = makeFrame(200, H);
    // A static filled black by its background colour, 50 by 20 at (20, 30).
    const HWND label = WinCreateWindow(frame, WC_STATIC, "", WS_VISIBLE | SS_TEXT, 20, 30, 50, 20,
                                       frame, HWND_TOP, 2, nullptr, nullptr);
    pm::PresParam bg = pm::ppBackground(0, 0, 0);
    WinSetPresParam(label, bg.id, 4, bg.value.data());
    staticProc = WinSubclassWindow(label, OutlineProc);

    const QImage img = grab(frame);
    ASSERT_FALSE(img.isNull());
    // In the frame's top-left pixel coordinates the static spans x 20..69
    // and y 50..69 (bottom-left origin flipped: 100 - (30 + 20) = 50).
    const int left = 20, right = 69, top = 50, bottom = 69;
    const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
    struct Probe {
        int x;
        int y;
        QColor color;
        const char* where;
    };
    const Probe probes[] = {
        {left - 1, top + 10, red, "left edge, outside"},
        {left - 1, bottom, red, "left edge's lower end, beside the bottom row"},
        {left - 1, top - 1, red, "top-left corner, outside"},
        {left + 25, top - 1, red, "top edge, outside"},
        {right + 1, top - 1, blue, "top-right corner: the right edge starts there"},
        {right + 1, top + 10, blue, "right edge, outside"},
        {right + 1, bottom, blue, "right edge's lower end"},
        {left + 25, bottom, blue, "bottom edge, on the static's bottom row"},
        {left, bottom, blue, "bottom edge ends on the first column"},
        {left + 25, bottom - 1, black, "inside: the static's own painting"},
        {left + 25, bottom + 1, QColor(img.pixel(5, 5)), "below: untouched"},
        {left - 2, top + 10, QColor(img.pixel(5, 5)), "two left: untouched"},
        {left + 2, bottom - 2, blue, "diagonal start"},
        {left + 6, bottom - 6, blue, "diagonal end"},
        {left + 4, bottom - 4, blue, "diagonal middle"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(pixel(img, p.x, p.y), p.color) << p.where << " at (" << p.x << ", " << p.y << ")";
    }
    WinDestroyWindow(frame);
}

TEST_F(GpiLines, OutsideAPaintNothingIsDrawnButTheCallSucceeds) {
    const HWND frame = makeFrame(100, 60);
    const HWND label = WinCreateWindow(frame, WC_STATIC, "", WS_VISIBLE | SS_TEXT, 10, 10, 40, 20,
                                       frame, HWND_TOP, 2, nullptr, nullptr);
    const QImage before = grab(frame);
    const HPS hps = WinGetPS(label);
    GpiSetColor(hps, CLR_RED);
    const POINTL a{0, 0}, b{39, 0};
    GpiMove(hps, &a);
    EXPECT_EQ(GpiLine(hps, &b), GPI_OK);
    WinReleasePS(hps);
    EXPECT_EQ(grab(frame), before) << "a line outside WM_PAINT is not kept";
    WinDestroyWindow(frame);
}

} // namespace
