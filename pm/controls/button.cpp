// Push buttons, check boxes and radio buttons. A click, whether from the
// mouse, the keyboard or the test driver, arrives as WM_BUTTON1CLICK or
// BM_CLICK and ends here: push buttons post WM_COMMAND to their owner, the
// others notify it with WM_CONTROL.
#include "controls/button_state.h"
#include "controls/procs.h"
#include "core/state.h"
#include "pm/win.h"

#include <algorithm>
#include <vector>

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

// The items of w's group, in template order: from the WS_GROUP item at or
// before w to the item before the next WS_GROUP.
std::vector<HWND> groupOf(const pm::core::Window& w) {
    pm::core::Window* parent = pm::core::rawWindow(w.parent);
    if (!parent) {
        return {w.hwnd};
    }
    const auto& kids = parent->children;
    std::size_t me = 0;
    while (me < kids.size() && kids[me] != w.hwnd) {
        ++me;
    }
    if (me == kids.size()) {
        return {w.hwnd};
    }
    std::size_t first = me;
    while (first > 0) {
        pm::core::Window* c = pm::core::rawWindow(kids[first]);
        if (c && (c->style & WS_GROUP)) {
            break;
        }
        --first;
    }
    std::vector<HWND> group;
    for (std::size_t i = first; i < kids.size(); ++i) {
        pm::core::Window* c = pm::core::rawWindow(kids[i]);
        if (c && i > first && (c->style & WS_GROUP)) {
            break;
        }
        group.push_back(kids[i]);
    }
    return group;
}

// Only the radio buttons of the group take part; check boxes and other
// items between them keep their state.
void uncheckGroupMates(pm::core::Window& w) {
    for (HWND h : groupOf(w)) {
        pm::core::Window* c = pm::core::rawWindow(h);
        if (c && c != &w && isRadio(*c)) {
            setCheck(*c, 0);
        }
    }
}

bool takesFocus(const pm::core::Window& w) {
    return w.cls != WC_STATIC && w.enabled() && w.visible();
}

void click(pm::core::Window& w);

// The arrow keys move the focus through the group, round from its last item
// to its first; an automatic radio button is selected as the focus reaches it.
bool moveInGroup(pm::core::Window& w, bool forward) {
    const std::vector<HWND> group = groupOf(w);
    const auto n = group.size();
    const auto me =
        static_cast<std::size_t>(std::find(group.begin(), group.end(), w.hwnd) - group.begin());
    for (std::size_t step = 1; step < n; ++step) {
        const HWND h = group[forward ? (me + step) % n : (me + n - step) % n];
        pm::core::WindowPtr next = pm::core::window(h);
        if (!next || !takesFocus(*next)) {
            continue;
        }
        WinSetFocus(HWND_DESKTOP, h);
        if (next->cls == WC_BUTTON && kind(*next) == BS_AUTORADIOBUTTON) {
            click(*next);
        }
        return true;
    }
    return false;
}

LONG checkIndex(const pm::core::Window& w) {
    LONG index = 0;
    for (HWND h : groupOf(w)) {
        pm::core::Window* c = pm::core::rawWindow(h);
        if (!c || !isRadio(*c)) {
            continue;
        }
        if (buttonState(*c).check) {
            return index;
        }
        ++index;
    }
    return -1;
}

ULONG dialogCode(const pm::core::Window& w) {
    switch (kind(w)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return DLGC_BUTTON | DLGC_CHECKBOX;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    default:
        return DLGC_BUTTON | DLGC_PUSHBUTTON | ((w.style & BS_DEFAULT) ? DLGC_DEFAULT : 0);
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
        if ((kc & KC_VIRTUALKEY) && !(kc & (KC_KEYUP | KC_ALT | KC_CTRL))) {
            switch (SHORT2FROMMP(mp2)) {
            case VK_SPACE:
                click(w);
                return MRFROMLONG(TRUE);
            case VK_DOWN:
            case VK_RIGHT:
                if (moveInGroup(w, true)) {
                    return MRFROMLONG(TRUE);
                }
                break;
            case VK_UP:
            case VK_LEFT:
                if (moveInGroup(w, false)) {
                    return MRFROMLONG(TRUE);
                }
                break;
            default:
                break;
            }
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    case BM_SETCHECK: {
        const USHORT old = buttonState(w).check;
        // Selecting an automatic radio button deselects its group mates, so
        // the owner can select by id without clearing the others first.
        if (kind(w) == BS_AUTORADIOBUTTON && SHORT1FROMMP(mp1)) {
            uncheckGroupMates(w);
        }
        setCheck(w, SHORT1FROMMP(mp1));
        return MRFROMSHORT(old);
    }
    case BM_QUERYCHECKINDEX:
        return MRFROMLONG(static_cast<ULONG>(checkIndex(w)));
    case BM_QUERYCHECK:
        return MRFROMSHORT(buttonState(w).check);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(dialogCode(w));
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
