// Default processing of windows and dialogs: what a procedure passes on.
#include "core/display_messages.h"
#include "core/keyboard.h"
#include "core/state.h"
#include "pm/win.h"

using namespace pm::core;

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return nullptr;
    }
    switch (msg) {
    case WM_CHAR:
        // Keys a control does not use go up to its owner (the dialog).
        if (w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT && w->owner != NULLHANDLE) {
            return WinSendMsg(w->owner, WM_CHAR, mp1, mp2);
        }
        return MRFROMLONG(FALSE);
    case WM_FOCUSCHANGE:
        // A control's owner (its dialog) hears of both ends of a focus move.
        if (w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT && w->owner != NULLHANDLE) {
            return WinSendMsg(w->owner, WM_FOCUSCHANGE, mp1, mp2);
        }
        return nullptr;
    case WM_CLOSE:
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        return nullptr;
    case WM_SYSCOMMAND:
        if (SHORT1FROMMP(mp1) == SC_CLOSE) {
            WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
        }
        return nullptr;
    case WM_SETICON:
        w->icon = LONGFROMMP(mp1);
        notify(*w, Change::Icon);
        return MRFROMLONG(TRUE);
    case WM_QUERYICON:
        return MRFROMLONG(w->icon);
    case WM_DISPLAYFOCUS:
        WinSetFocus(HWND_DESKTOP, hwnd);
        return nullptr;
    default:
        return nullptr;
    }
}

MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return nullptr;
    }
    switch (msg) {
    case WM_INITDLG:
        return MRFROMLONG(FALSE);
    case WM_CHAR:
        return dialogChar(hwnd, mp1, mp2);
    case WM_COMMAND:
        WinDismissDlg(hwnd, SHORT1FROMMP(mp1));
        return nullptr;
    case WM_CLOSE:
        WinDismissDlg(hwnd, DID_CANCEL);
        return nullptr;
    default: {
        // The frame class's own processing (icon, system menu), then the default.
        auto cls = state().classes.find(w->cls);
        if (cls != state().classes.end() && cls->second != w->proc) {
            return cls->second(hwnd, msg, mp1, mp2);
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    }
}
