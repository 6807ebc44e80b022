// Push buttons, check boxes and radio buttons. A click, whether from the
// mouse, the keyboard or the test driver, arrives as WM_BUTTON1CLICK or
// BM_CLICK and ends here: push buttons post WM_COMMAND to their owner, the
// others notify it with WM_CONTROL.
#include "controls/button_state.h"
#include "controls/procs.h"
#include "core/state.h"
#include "pm/win.h"

namespace pm::controls {

ButtonState& buttonState(pm::core::Window& w) {
    if (!w.control) {
        w.control = std::make_unique<ButtonState>();
    }
    return static_cast<ButtonState&>(*w.control);
}

namespace {

ULONG kind(const pm::core::Window& w) {
    return w.style & BS_PRIMARYSTYLES;
}

bool isRadio(const pm::core::Window& w) {
    return w.cls == WC_BUTTON && (kind(w) == BS_RADIOBUTTON || kind(w) == BS_AUTORADIOBUTTON);
}

void setCheck(pm::core::Window& w, USHORT check) {
    ButtonState& st = buttonState(w);
    if (st.check != check) {
        st.check = check;
        pm::core::notify(w, pm::core::Change::Check);
    }
}

// The radio buttons of one group: from the WS_GROUP item at or before this
// one to the item before the next WS_GROUP.
void uncheckGroupMates(pm::core::Window& w) {
    pm::core::Window* parent = pm::core::rawWindow(w.parent);
    if (!parent) {
        return;
    }
    const auto& kids = parent->children;
    std::size_t me = 0;
    while (me < kids.size() && kids[me] != w.hwnd) {
        ++me;
    }
    std::size_t first = me;
    while (first > 0) {
        pm::core::Window* c = pm::core::rawWindow(kids[first]);
        if (c && (c->style & WS_GROUP)) {
            break;
        }
        --first;
    }
    for (std::size_t i = first; i < kids.size(); ++i) {
        pm::core::Window* c = pm::core::rawWindow(kids[i]);
        if (!c) {
            continue;
        }
        if (i > first && (c->style & WS_GROUP)) {
            break;
        }
        if (c != &w && isRadio(*c)) {
            setCheck(*c, 0);
        }
    }
}

void click(pm::core::Window& w) {
    if (!w.enabled()) {
        return;
    }
    switch (kind(w)) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
        WinPostMsg(w.owner, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(w.id)),
                   MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        return;
    case BS_AUTOCHECKBOX:
        setCheck(w, buttonState(w).check ? 0 : 1);
        break;
    case BS_AUTO3STATE:
        setCheck(w, static_cast<USHORT>((buttonState(w).check + 1) % 3));
        break;
    case BS_AUTORADIOBUTTON:
        uncheckGroupMates(w);
        setCheck(w, 1);
        break;
    default:
        break;
    }
    WinSendMsg(w.owner, WM_CONTROL, MPFROM2SHORT(static_cast<USHORT>(w.id), BN_CLICKED),
               MPFROMHWND(w.hwnd));
}

} // namespace

MRESULT buttonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pm::core::WindowPtr keep = pm::core::window(hwnd);
    if (!keep) {
        return nullptr;
    }
    pm::core::Window& w = *keep;
    switch (msg) {
    case WM_BUTTON1CLICK:
    case BM_CLICK:
        click(w);
        return nullptr;
    case WM_CHAR: {
        const USHORT kc = SHORT1FROMMP(mp1);
        if ((kc & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_SPACE && !(kc & KC_KEYUP)) {
            click(w);
            return MRFROMLONG(TRUE);
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    case BM_SETCHECK: {
        const USHORT old = buttonState(w).check;
        setCheck(w, SHORT1FROMMP(mp1));
        return MRFROMSHORT(old);
    }
    case BM_QUERYCHECK:
        return MRFROMSHORT(buttonState(w).check);
    case BM_SETHILITE:
        buttonState(w).hilite = SHORT1FROMMP(mp1) != 0;
        pm::core::notify(w, pm::core::Change::Repaint);
        return nullptr;
    case BM_QUERYHILITE:
        return MRFROMLONG(buttonState(w).hilite ? TRUE : FALSE);
    case BM_SETDEFAULT:
        if (SHORT1FROMMP(mp1)) {
            w.style |= BS_DEFAULT;
        } else {
            w.style &= ~BS_DEFAULT;
        }
        pm::core::notify(w, pm::core::Change::Style);
        return MRFROMLONG(TRUE);
    case WM_PAINT:
        if (pm::core::state().backend) {
            pm::core::state().backend->paintDefault(w);
        }
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm::controls
