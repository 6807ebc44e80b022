// The binding of the scheduler to dialog 300 is not written yet: until it
// is, the panel opens with its default processing only.
#include "engine/engine_panel.h"

MRESULT EventEngineControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    return WinDefDlgProc(hWnd, Msg, mp1, mp2);
}
