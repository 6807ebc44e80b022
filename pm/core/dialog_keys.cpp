// A dialog's default answer to the keys its controls leave it, the same
// whichever control has the focus: the mnemonic ("~" letter) of an item with
// Alt, or without it where the focus control takes no text; Tab and Backtab
// (and the arrows a control does not use) through the tab stops in template
// order; Enter the focused push button, else the default one; Escape the
// cancel command. Accelerators have had their turn in the queue already.
#include "core/keyboard.h"
#include "core/state.h"
#include "pm/win.h"

#include <algorithm>
#include <cctype>

namespace pm::core {

namespace {

ULONG dialogCode(HWND hwnd) {
    return LONGFROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, MPVOID, MPVOID));
}

bool isTabStop(const Window& w) {
    return (w.style & WS_TABSTOP) && w.enabled() && w.visible();
}

HWND nextTabStop(HWND dlg, HWND from, bool forward) {
    Window* d = rawWindow(dlg);
    if (!d || d->children.empty()) {
        return NULLHANDLE;
    }
    const auto& kids = d->children;
    const std::size_t n = kids.size();
    auto it = std::find(kids.begin(), kids.end(), from);
    std::size_t start =
        it == kids.end() ? (forward ? n - 1 : 0) : static_cast<std::size_t>(it - kids.begin());
    for (std::size_t step = 1; step <= n; ++step) {
        const std::size_t i = forward ? (start + step) % n : (start + n - step) % n;
        Window* w = rawWindow(kids[i]);
        if (w && isTabStop(*w)) {
            return kids[i];
        }
    }
    return NULLHANDLE;
}

bool usable(const Window& w) {
    return w.enabled() && w.visible();
}

HWND defaultButton(HWND dlg) {
    Window* d = rawWindow(dlg);
    if (!d) {
        return NULLHANDLE;
    }
    for (HWND c : d->children) {
        Window* w = rawWindow(c);
        if (w && usable(*w) && (dialogCode(c) & DLGC_DEFAULT)) {
            return c;
        }
    }
    return NULLHANDLE;
}

char mnemonicOf(const std::string& text) {
    const auto pos = text.find('~');
    if (pos == std::string::npos || pos + 1 >= text.size()) {
        return 0;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos + 1])));
}

// The item whose "~" letter was typed: a button, or for a static label the
// item after it (a field's label puts the focus in the field).
HWND mnemonicTarget(HWND dlg, char ch) {
    Window* d = rawWindow(dlg);
    if (!d) {
        return NULLHANDLE;
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const auto& kids = d->children;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Window* w = rawWindow(kids[i]);
        if (!w || !usable(*w) || mnemonicOf(w->text) != lower) {
            continue;
        }
        const ULONG code = dialogCode(kids[i]);
        if (code & DLGC_BUTTON) {
            return kids[i];
        }
        if (code & DLGC_STATIC) {
            for (std::size_t j = i + 1; j < kids.size(); ++j) {
                Window* next = rawWindow(kids[j]);
                if (next && usable(*next) && !(dialogCode(kids[j]) & DLGC_STATIC)) {
                    return kids[j];
                }
            }
            return NULLHANDLE;
        }
    }
    return NULLHANDLE;
}

bool takesText(HWND hwnd) {
    return rawWindow(hwnd) && (dialogCode(hwnd) & (DLGC_ENTRYFIELD | DLGC_MLE));
}

// The focus window, when it lies inside this dialog.
HWND focusIn(HWND dlg) {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    return focus && topLevelOf(focus) == topLevelOf(dlg) ? focus : NULLHANDLE;
}

void pressEnter(HWND dlg) {
    const HWND focus = focusIn(dlg);
    HWND target = NULLHANDLE;
    if (focus && (dialogCode(focus) & DLGC_PUSHBUTTON)) {
        target = focus;
    } else {
        target = defaultButton(dlg);
    }
    if (target) {
        WinSendMsg(target, BM_CLICK, MPFROMLONG(FALSE), MPVOID);
    }
}

bool mnemonic(HWND dlg, USHORT kc, USHORT ch) {
    if (!(kc & KC_CHAR) || (kc & KC_CTRL) || ch <= ' ' || ch >= 0x80) {
        return false;
    }
    // Without Alt a letter is text where the focus control takes text.
    if (!(kc & KC_ALT) && takesText(focusIn(dlg))) {
        return false;
    }
    const HWND target = mnemonicTarget(dlg, static_cast<char>(ch));
    if (!target) {
        return false;
    }
    WinSetFocus(HWND_DESKTOP, target);
    if (dialogCode(target) & DLGC_BUTTON) {
        WinSendMsg(target, BM_CLICK, MPFROMLONG(FALSE), MPVOID);
    }
    return true;
}

} // namespace

MRESULT dialogChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    const USHORT kc = SHORT1FROMMP(mp1);
    if (kc & KC_KEYUP) {
        return MRFROMLONG(FALSE);
    }
    const USHORT vk = SHORT2FROMMP(mp2);
    if ((kc & KC_VIRTUALKEY) && !(kc & (KC_ALT | KC_CTRL))) {
        switch (vk) {
        case VK_ENTER:
        case VK_NEWLINE:
            pressEnter(hwnd);
            return MRFROMLONG(TRUE);
        case VK_ESC:
            WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                       MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return MRFROMLONG(TRUE);
        case VK_TAB:
        case VK_BACKTAB:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_LEFT:
        case VK_UP: {
            const bool forward =
                (vk == VK_TAB && !(kc & KC_SHIFT)) || vk == VK_RIGHT || vk == VK_DOWN;
            if (HWND next = nextTabStop(hwnd, focusIn(hwnd), forward)) {
                WinSetFocus(HWND_DESKTOP, next);
            }
            return MRFROMLONG(TRUE);
        }
        default:
            break;
        }
    }
    return MRFROMLONG(mnemonic(hwnd, kc, SHORT1FROMMP(mp2)) ? TRUE : FALSE);
}

} // namespace pm::core
