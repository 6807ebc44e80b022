#include "common/frame_controls.h"

#include "common/subclassing.h"
#include "pm/gpi.h"

namespace {

// Left and top edges in ColorA, right and bottom in ColorB. The left, top and
// right edges lie one pixel outside the control, the bottom edge on its
// bottom row; the static has painted its text already.
void DrawFrame(HWND hWnd, LONG ColorA, LONG ColorB) {
    RECTL rcl;
    const HPS hps = WinGetPS(hWnd);
    WinQueryWindowRect(hWnd, &rcl);
    const LONG OldColor = GpiQueryColor(hps);

    GpiSetColor(hps, ColorA);
    POINTL ptl{rcl.xLeft - 1, rcl.yBottom};
    GpiMove(hps, &ptl);
    ptl = POINTL{rcl.xLeft - 1, rcl.yTop};
    GpiLine(hps, &ptl);
    ptl = POINTL{rcl.xRight, rcl.yTop};
    GpiLine(hps, &ptl);

    GpiSetColor(hps, ColorB);
    ptl = POINTL{rcl.xRight, rcl.yBottom};
    GpiLine(hps, &ptl);
    ptl = POINTL{rcl.xLeft, rcl.yBottom};
    GpiLine(hps, &ptl);

    GpiSetColor(hps, OldColor);
    WinReleasePS(hps);
}

} // namespace

void RaiseStatic(HWND hWnd) {
    Subclass(hWnd, OutdentControl);
}

void SinkStatic(HWND hWnd) {
    Subclass(hWnd, IndentControl);
}

MRESULT OutdentControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    CallOwnProc(hWnd, Msg, mp1, mp2);
    if (Msg == WM_PAINT) {
        DrawFrame(hWnd, CLR_WHITE, CLR_BLACK);
    }
    return MRFROMLONG(0);
}

MRESULT IndentControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    CallOwnProc(hWnd, Msg, mp1, mp2);
    if (Msg == WM_PAINT) {
        DrawFrame(hWnd, CLR_BLACK, CLR_WHITE);
    }
    return MRFROMLONG(0);
}
