// Default processing of windows and dialogs: what a procedure passes on.
#include "core/display_messages.h"
#include "core/state.h"
#include "pm/win.h"

#include <algorithm>
#include <cctype>

using namespace pm::core;

namespace {

bool isTabStop(const Window& w) {
    return (w.style & WS_TABSTOP) && w.enabled() && w.visible();
}

// Walks the children as a ring, starting beside `from`. The last step comes back to the start, so
// a lone tab stop that has the focus is returned itself.
HWND nextTabStop(HWND dlg, HWND from, bool forward) {
    Window* d = rawWindow(dlg);
    if (!d || d->children.empty()) {
        return NULLHANDLE;
    }
    const auto& kids = d->children;
    const std::size_t n = kids.size();
    auto it = std::find(kids.begin(), kids.end(), from);
    // When the focus is not on a child, the start is chosen so that the first step lands on an
    // end. With four children, forward starts at 3 and looks at (3 + 1) % 4 = 0; backward starts
    // at 0 and looks at (0 + 4 - 1) % 4 = 3.
    std::size_t start =
        it == kids.end() ? (forward ? n - 1 : 0) : static_cast<std::size_t>(it - kids.begin());
    for (std::size_t step = 1; step <= n; ++step) {
        // n is added before the subtraction because the index is unsigned and would wrap below
        // zero.
        const std::size_t i = forward ? (start + step) % n : (start + n - step) % n;
        Window* w = rawWindow(kids[i]);
        if (w && isTabStop(*w)) {
            return kids[i];
        }
    }
    return NULLHANDLE;
}

// Takes the first match in child order; a disabled or hidden button is passed over, so Enter does
// not press it.
HWND defaultButton(HWND dlg) {
    Window* d = rawWindow(dlg);
    if (!d) {
        return NULLHANDLE;
    }
    for (HWND c : d->children) {
        Window* w = rawWindow(c);
        if (w && w->cls == WC_BUTTON && (w->style & BS_DEFAULT) && w->enabled() && w->visible()) {
            return c;
        }
    }
    return NULLHANDLE;
}

// "Save ~As" gives 'a'. No mark, or one at the very end, gives 0, which matches no typed letter
// because dialogChar passes only codes above the space.
char mnemonicOf(const std::string& text) {
    const auto pos = text.find('~');
    if (pos == std::string::npos || pos + 1 >= text.size()) {
        return 0;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos + 1])));
}

// The control whose "~" letter was typed; a static passes the press to the
// control after it, as labels of fields do.
HWND mnemonicTarget(HWND dlg, char ch) {
    Window* d = rawWindow(dlg);
    if (!d) {
        return NULLHANDLE;
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (std::size_t i = 0; i < d->children.size(); ++i) {
        Window* w = rawWindow(d->children[i]);
        if (!w || !w->enabled() || !w->visible() || mnemonicOf(w->text) != lower) {
            continue;
        }
        if (w->cls == WC_STATIC) {
            // A label that is the last child has no control to pass the press to.
            return i + 1 < d->children.size() ? d->children[i + 1] : NULLHANDLE;
        }
        return d->children[i];
    }
    return NULLHANDLE;
}

bool isButton(HWND h) {
    Window* w = rawWindow(h);
    return w && w->cls == WC_BUTTON;
}

// Handles what the controls leave over, with TRUE meaning the key is used up. A virtual key that
// the switch does not know can still act as a mnemonic through its character.
MRESULT dialogChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    const USHORT kc = SHORT1FROMMP(mp1);
    if (kc & KC_KEYUP) {
        return MRFROMLONG(FALSE);
    }
    const USHORT vk = SHORT2FROMMP(mp2);
    const USHORT ch = SHORT1FROMMP(mp2);
    if (kc & KC_VIRTUALKEY) {
        switch (vk) {
        case VK_ENTER:
        case VK_NEWLINE: {
            const HWND focus = WinQueryFocus(HWND_DESKTOP);
            Window* f = rawWindow(focus);
            HWND target = NULLHANDLE;
            // The mask leaves only the button's kind, so BS_DEFAULT does not disturb the
            // comparison. With the focus on another kind, such as a check box, Enter goes to the
            // default button.
            if (f && f->cls == WC_BUTTON && (f->style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON &&
                topLevelOf(focus) == hwnd) {
                target = focus;
            } else {
                target = defaultButton(hwnd);
            }
            if (target) {
                WinSendMsg(target, BM_CLICK, MPFROMLONG(FALSE), MPVOID);
            }
            return MRFROMLONG(TRUE);
        }
        case VK_ESC:
            // Posted, not sent, so the command is handled after this key is done. Left to
            // WinDefDlgProc, it dismisses the dialog with DID_CANCEL.
            WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                       MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return MRFROMLONG(TRUE);
        case VK_TAB:
        case VK_BACKTAB:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_LEFT:
        case VK_UP: {
            const bool forward = vk == VK_TAB || vk == VK_RIGHT || vk == VK_DOWN;
            if (HWND next = nextTabStop(hwnd, WinQueryFocus(HWND_DESKTOP), forward)) {
                WinSetFocus(HWND_DESKTOP, next);
            }
            return MRFROMLONG(TRUE);
        }
        default:
            break;
        }
    }
    // Only ASCII is matched: the code is narrowed to one char and compared with a single byte of
    // the label.
    if ((kc & KC_CHAR) && ch > ' ' && ch < 0x80) {
        if (HWND target = mnemonicTarget(hwnd, static_cast<char>(ch))) {
            if (isButton(target)) {
                // The focus moves before the click, since moving it afterwards could undo a focus
                // set by whatever the click started.
                WinSetFocus(HWND_DESKTOP, target);
                WinSendMsg(target, BM_CLICK, MPFROMLONG(FALSE), MPVOID);
            } else {
                WinSetFocus(HWND_DESKTOP, target);
            }
            return MRFROMLONG(TRUE);
        }
    }
    return MRFROMLONG(FALSE);
}

} // namespace

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return nullptr;
    }
    switch (msg) {
    case WM_CHAR:
        // Keys a control does not use go up to its owner (the dialog).
        if (w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT && w->owner != NULLHANDLE) {
            // The owner's answer is returned, so the sender learns whether the key was used
            // further up.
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
            // Sent to the window rather than handled here, so that its own procedure gets WM_CLOSE
            // first and can refuse it.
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
        // A command the program's procedure passes on ends the dialog, and its id becomes the
        // result: a button with id 1 gives the result 1.
        WinDismissDlg(hwnd, SHORT1FROMMP(mp1));
        return nullptr;
    case WM_CLOSE:
        WinDismissDlg(hwnd, DID_CANCEL);
        return nullptr;
    default: {
        // The frame class's own processing (icon, system menu), then the default.
        auto cls = state().classes.find(w->cls);
        // A window that still has its class's procedure must not be sent back to it: if that
        // procedure passes its messages here, the two would call each other without end.
        if (cls != state().classes.end() && cls->second != w->proc) {
            return cls->second(hwnd, msg, mp1, mp2);
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    }
}
