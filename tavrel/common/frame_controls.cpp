#include "common/frame_controls.h"

#include "common/trash_can.h"
#include "pm/drag.h"
#include "pm/gpi.h"

PFNWP SubClassOrigProcTXT = nullptr;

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

MRESULT OutdentControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    SubClassOrigProcTXT(hWnd, Msg, mp1, mp2);
    if (Msg == WM_PAINT) {
        DrawFrame(hWnd, CLR_WHITE, CLR_BLACK);
    }
    return MRFROMLONG(0);
}

MRESULT IndentControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    // Every sunken static is a trash can; the editor's is the one placed for
    // it. It answers the drag itself, without the static's own procedure.
    if (Msg == DM_DRAGOVER) {
        return TrashCanDragOver();
    }
    if (Msg == DM_DROP) {
        TrashCanDrop();
        return MRFROMLONG(0);
    }
    SubClassOrigProcTXT(hWnd, Msg, mp1, mp2);
    if (Msg == WM_PAINT) {
        DrawFrame(hWnd, CLR_BLACK, CLR_WHITE);
    }
    return MRFROMLONG(0);
}
