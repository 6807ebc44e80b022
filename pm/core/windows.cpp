// Creation, destruction and the plain properties of windows.
#include "core/logging.h"
#include "core/state.h"
#include "core/utf8.h"
#include "pm/win.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

using namespace pm::core;

namespace {

// Turns window calls into changes of the Window records held in the shared LayerState, mostly
// followed by a call to notify and a message to the window's procedure. Callers hold handles,
// which are looked up on entry; an unknown one gives FALSE, zero or a null result. A message runs
// a procedure that may itself destroy windows or move the focus, so handles are often looked up
// again after sending. Creation enters a window in the table and in its parent's child list before
// WM_CREATE, and destruction undoes both. WinSetFocus, WinSetWindowPos and destroyTree share the
// focus and active handles.
bool isReservedParent(HWND h) {
    return h == HWND_DESKTOP || h == HWND_OBJECT;
}

// Parents get WM_DESTROY before their children, but leave the window table after them, so a
// child's handler can still look up its parent. The flag is set first: a handler that calls
// WinDestroyWindow on the same window then gets TRUE at once instead of starting a second
// teardown.
void destroyTree(const WindowPtr& w) {
    LayerState& s = state();
    w->destroying = true;
    WinSendMsg(w->hwnd, WM_DESTROY, MPVOID, MPVOID);
    // The loop runs over a copy because a child's handler may destroy a sibling, which erases it
    // from the live list. Handles that died this way are skipped by the lookup.
    const std::vector<HWND> kids = w->children;
    for (HWND child : kids) {
        if (WindowPtr c = window(child)) {
            destroyTree(c);
        }
    }
    // Timers, focus and active handle are cleared before the table entry goes, so none of them
    // keeps naming a removed window.
    std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == w->hwnd; });
    if (s.focus == w->hwnd) {
        s.focus = NULLHANDLE;
    }
    if (s.active == w->hwnd) {
        s.active = NULLHANDLE;
    }
    if (s.backend) {
        s.backend->windowDestroyed(*w);
    }
    s.windows.remove(w->hwnd);
}

} // namespace

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND, ULONG id, PVOID pCtlData, PVOID) {
    LayerState& s = state();
    if (!s.initialized || !pszClass) {
        return NULLHANDLE;
    }
    auto cls = s.classes.find(pszClass);
    if (cls == s.classes.end()) {
        return NULLHANDLE;
    }
    // The two reserved parents are accepted without a Window record of their own; any other parent
    // must exist.
    if (!isReservedParent(hwndParent) && !rawWindow(hwndParent)) {
        return NULLHANDLE;
    }
    auto w = std::make_shared<Window>();
    w->cls = pszClass;
    w->proc = cls->second;
    w->parent = hwndParent;
    w->owner = hwndOwner;
    w->id = id;
    w->style = flStyle;
    w->text = pszName ? pszName : "";
    w->x = x;
    w->y = y;
    w->cx = cx;
    w->cy = cy;
    // Only the first ULONG of the control data is kept in the record, so the pointer must lead to
    // at least that much. WM_CREATE receives the pointer itself.
    if (pCtlData) {
        w->ctlData = *static_cast<ULONG*>(pCtlData);
    }
    w->hwnd = s.windows.add(w);
    if (Window* p = rawWindow(hwndParent)) {
        p->children.push_back(w->hwnd);
    }
    // The backend hears of the window before WM_CREATE, so whatever it attaches is in place when
    // the procedure first runs.
    if (s.backend) {
        s.backend->windowCreated(*w);
    }
    WinSendMsg(w->hwnd, WM_CREATE, pCtlData, MPVOID);
    return w->hwnd;
}

BOOL WinDestroyWindow(HWND hwnd) {
    WindowPtr w = window(hwnd);
    if (!w) {
        return FALSE;
    }
    if (w->destroying) {
        return TRUE;
    }
    // The window leaves its parent's list before the teardown, so handlers running meanwhile no
    // longer find it through WinWindowFromID or among its siblings.
    if (Window* p = rawWindow(w->parent)) {
        std::erase(p->children, hwnd);
    }
    // Give the focus back to the owner when a dialog that held it goes away.
    HWND restore =
        (w->dialog && rawWindow(w->dialog->focusOnEntry)) ? w->dialog->focusOnEntry : w->owner;
    // This has to be read before destroyTree, which clears the focus. It holds only when the
    // window is the top-level one around the focus; destroying a single focused control gives the
    // focus to nobody.
    const bool hadFocus = topLevelOf(state().focus) == hwnd;
    destroyTree(w);
    // The window to return to is checked again, since a handler may have destroyed it during the
    // teardown.
    if (hadFocus && rawWindow(restore)) {
        WinSetFocus(HWND_DESKTOP, restore);
        // The desktop, too, gives the keyboard back to the window that had
        // it before: without a window manager nothing else would, and with
        // one it might pick another program's window.
        Window* back = rawWindow(topLevelOf(restore));
        if (back && back->visible() && state().backend) {
            state().backend->activate(*back);
        }
    }
    return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd) {
    return rawWindow(hwnd) != nullptr;
}

// Searches direct children only, not deeper ones. With duplicate ids the one created first wins.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
    Window* p = rawWindow(hwndParent);
    if (!p) {
        return NULLHANDLE;
    }
    for (HWND c : p->children) {
        Window* w = rawWindow(c);
        if (w && w->id == id) {
            return c;
        }
    }
    return NULLHANDLE;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return NULLHANDLE;
    }
    switch (cmd) {
    case QW_PARENT:
        return w->parent;
    case QW_OWNER:
        return w->owner;
    case QW_TOP:
        return w->children.empty() ? NULLHANDLE : w->children.front();
    case QW_BOTTOM:
        return w->children.empty() ? NULLHANDLE : w->children.back();
    case QW_NEXT:
    case QW_PREV: {
        Window* p = rawWindow(w->parent);
        if (!p) {
            return NULLHANDLE;
        }
        // With children a, b, c, QW_NEXT of b gives c and QW_PREV gives a; the ends give
        // NULLHANDLE. A window being destroyed has already left the list, so find returns end()
        // and both directions give NULLHANDLE.
        auto it = std::find(p->children.begin(), p->children.end(), hwnd);
        if (cmd == QW_NEXT) {
            return (it == p->children.end() || it + 1 == p->children.end()) ? NULLHANDLE
                                                                            : *(it + 1);
        }
        return (it == p->children.begin() || it == p->children.end()) ? NULLHANDLE : *(it - 1);
    }
    default:
        return NULLHANDLE;
    }
}

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return FALSE;
    }
    w->text = pszText ? pszText : "";
    notify(*w, Change::Text);
    WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPVOID, MPVOID);
    return TRUE;
}

LONG WinQueryWindowTextLength(HWND hwnd) {
    // The message goes out before the lookup, so that the procedure can refresh the stored text
    // first, and a window it destroys counts as length 0. The length is in bytes, without the
    // terminating zero.
    WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPVOID, MPVOID);
    Window* w = rawWindow(hwnd);
    return w ? static_cast<LONG>(w->text.size()) : 0;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCHAR pchBuffer) {
    // Controls that edit their text elsewhere (a real widget) refresh it here.
    WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPVOID, MPVOID);
    Window* w = rawWindow(hwnd);
    if (!pchBuffer || cchBufferMax <= 0) {
        return 0;
    }
    if (!w) {
        pchBuffer[0] = '\0';
        return 0;
    }
    // A buffer too small for the text takes its whole characters only.
    const std::size_t n = wholeCharsWithin(w->text, static_cast<std::size_t>(cchBufferMax - 1));
    std::memcpy(pchBuffer, w->text.data(), n);
    pchBuffer[n] = '\0';
    return static_cast<LONG>(n);
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    return WinSetWindowText(WinWindowFromID(hwndDlg, idItem), pszText);
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
    return static_cast<ULONG>(
        WinQueryWindowText(WinWindowFromID(hwndDlg, idItem), cchBufferMax, pchBuffer));
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinSendMsg(WinWindowFromID(hwndDlg, idItem), msg, mp1, mp2);
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return FALSE;
    }
    const bool was = w->enabled();
    if (fEnable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
    }
    // The style bit is written in any case, but notify and WM_ENABLE follow only a real change.
    // The cast makes every nonzero fEnable count as TRUE in the comparison.
    if (was != static_cast<bool>(fEnable)) {
        notify(*w, Change::Enabled);
        WinSendMsg(hwnd, WM_ENABLE, MPFROMLONG(fEnable ? TRUE : FALSE), MPVOID);
    }
    return TRUE;
}

BOOL WinEnableControl(HWND hwndDlg, ULONG id, BOOL fEnable) {
    return WinEnableWindow(WinWindowFromID(hwndDlg, id), fEnable);
}

BOOL WinIsWindowEnabled(HWND hwnd) {
    Window* w = rawWindow(hwnd);
    return (w && w->enabled()) ? TRUE : FALSE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return FALSE;
    }
    const ULONG before = w->style;
    if (fShow) {
        w->style |= WS_VISIBLE;
    } else {
        w->style &= ~WS_VISIBLE;
    }
    // Compares the window's own style bit, so showing a window that already has WS_VISIBLE sends
    // nothing.
    if (before != w->style) {
        notify(*w, Change::Visibility);
        WinSendMsg(hwnd, WM_SHOW, MPFROMLONG(fShow ? TRUE : FALSE), MPVOID);
    }
    return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd) {
    Window* w = rawWindow(hwnd);
    return (w && w->visible()) ? TRUE : FALSE;
}

BOOL WinSetFocus(HWND, HWND hwndFocus) {
    LayerState& s = state();
    Window* w = rawWindow(hwndFocus);
    if (!w) {
        return FALSE;
    }
    // A focus handle whose window is gone counts as no focus, so no message is sent to it.
    const HWND old = rawWindow(s.focus) ? s.focus : NULLHANDLE;
    if (old == hwndFocus) {
        return TRUE;
    }
    // Both windows hear of the move before it happens, the one losing the
    // focus first. A handler that moves the focus elsewhere itself, or
    // destroys the window that was to gain it, ends this move.
    const auto givenWay = [&] {
        // An empty focus does not end the move: the old window may have been destroyed by its
        // handler. Example: while the focus goes from A to B, A's handler sets it to C; now is C,
        // so B is not told and the call returns FALSE. Had the handler set it to B, the result
        // would be TRUE.
        const HWND now = WinQueryFocus(HWND_DESKTOP);
        return !rawWindow(hwndFocus) || (now != old && now != NULLHANDLE);
    };
    if (old) {
        WinSendMsg(old, WM_FOCUSCHANGE, MPFROMHWND(hwndFocus), MPFROM2SHORT(FALSE, 0));
    }
    if (!givenWay()) {
        WinSendMsg(hwndFocus, WM_FOCUSCHANGE, MPFROMHWND(old), MPFROM2SHORT(TRUE, 0));
    }
    if (givenWay()) {
        return rawWindow(hwndFocus) && WinQueryFocus(HWND_DESKTOP) == hwndFocus ? TRUE : FALSE;
    }
    // State changes before WM_SETFOCUS is sent, so handlers that ask for the focus already see the
    // new window.
    s.focus = hwndFocus;
    s.active = topLevelOf(hwndFocus);
    qCDebug(lcFocus, "focus %#lx -> %#lx, active %#lx", static_cast<unsigned long>(old),
            static_cast<unsigned long>(hwndFocus), static_cast<unsigned long>(s.active));
    if (rawWindow(old)) {
        WinSendMsg(old, WM_SETFOCUS, MPFROMHWND(hwndFocus), MPFROMLONG(FALSE));
    }
    WinSendMsg(hwndFocus, WM_SETFOCUS, MPFROMHWND(old), MPFROMLONG(TRUE));
    if (Window* now = rawWindow(hwndFocus)) {
        notify(*now, Change::Focus);
    }
    return TRUE;
}

HWND WinQueryFocus(HWND) {
    return rawWindow(state().focus) ? state().focus : NULLHANDLE;
}
HWND WinQueryActiveWindow(HWND) {
    return rawWindow(state().active) ? state().active : NULLHANDLE;
}

BOOL WinSetWindowPos(HWND hwnd, HWND, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return FALSE;
    }
    if (fl & SWP_MOVE) {
        w->x = x;
        w->y = y;
    }
    if (fl & SWP_SIZE) {
        w->cx = cx;
        w->cy = cy;
    }
    // The minimized field and the WS_MINIMIZED bit are changed together here. With both flags
    // given, restore comes last and wins, as SWP_HIDE does over SWP_SHOW below.
    if (fl & SWP_MINIMIZE) {
        w->minimized = true;
        w->style |= WS_MINIMIZED;
    }
    if (fl & SWP_RESTORE) {
        w->minimized = false;
        w->style &= ~WS_MINIMIZED;
    }
    if (fl & (SWP_MOVE | SWP_SIZE | SWP_MINIMIZE | SWP_RESTORE | SWP_ZORDER)) {
        notify(*w, Change::Position);
    }
    if (fl & SWP_SHOW) {
        WinShowWindow(hwnd, TRUE);
    }
    if (fl & SWP_HIDE) {
        WinShowWindow(hwnd, FALSE);
    }
    if (fl & SWP_ACTIVATE) {
        state().active = topLevelOf(hwnd);
        // If the focus is already somewhere inside this top-level window it stays there; moving it
        // to hwnd would take the keyboard from the control in use.
        if (topLevelOf(state().focus) != state().active) {
            WinSetFocus(HWND_DESKTOP, hwnd);
        }
        if (state().backend) {
            state().backend->activate(*w);
        }
    }
    return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
    Window* w = rawWindow(hwnd);
    if (!w || !pswp) {
        return FALSE;
    }
    *pswp = SWP{};
    pswp->fl = (w->minimized ? SWP_MINIMIZE : 0) | (w->visible() ? SWP_SHOW : SWP_HIDE);
    pswp->x = w->x;
    pswp->y = w->y;
    pswp->cx = w->cx;
    pswp->cy = w->cy;
    pswp->hwnd = hwnd;
    return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl) {
    Window* w = rawWindow(hwnd);
    if (!w || !prcl) {
        return FALSE;
    }
    *prcl = RECTL{0, 0, w->cx, w->cy};
    return TRUE;
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return FALSE;
    }
    if (prcl) {
        invalidate(*w, *prcl);
    } else {
        notify(*w, Change::Repaint);
    }
    return TRUE;
}

LONG WinQuerySysValue(HWND, LONG iSysValue) {
    LayerState& s = state();
    switch (iSysValue) {
    case SV_CXSCREEN:
        // An override comes first, then the backend's screen, then a fixed 1024 by 768 when there
        // is neither.
        return s.screenOverride ? s.screenOverride->first
                                : (s.backend ? s.backend->screenWidth() : 1024);
    case SV_CYSCREEN:
        return s.screenOverride ? s.screenOverride->second
                                : (s.backend ? s.backend->screenHeight() : 768);
    default:
        return 0;
    }
}

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return 0;
    }
    if (index == QWL_STYLE) {
        return w->style;
    }
    // ULONG and pointer calls share one map, so the same index names the same slot. A slot never
    // set reads as 0.
    auto it = w->words.find(index);
    return it == w->words.end() ? 0 : static_cast<ULONG>(it->second);
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return FALSE;
    }
    // Replaces the whole style at once and sends neither WM_SHOW nor WM_ENABLE; use WinShowWindow
    // or WinEnableWindow where the procedure must hear of the change.
    if (index == QWL_STYLE) {
        w->style = ul;
        notify(*w, Change::Style);
        return TRUE;
    }
    w->words[index] = ul;
    return TRUE;
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return nullptr;
    }
    auto it = w->words.find(index);
    return it == w->words.end() ? nullptr : reinterpret_cast<PVOID>(it->second);
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return FALSE;
    }
    w->words[index] = reinterpret_cast<std::uintptr_t>(p);
    return TRUE;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
    Window* w = rawWindow(hwnd);
    if (!w) {
        return 0;
    }
    if (index == QWS_ID) {
        // Only the low 16 bits survive: id 0x12345 is returned as 0x2345.
        return static_cast<USHORT>(w->id);
    }
    return static_cast<USHORT>(WinQueryWindowULong(hwnd, index));
}

BOOL WinQueryWindowProcess(HWND hwnd, PID* ppid, TID* ptid) {
    if (!rawWindow(hwnd)) {
        return FALSE;
    }
    if (ppid) {
        *ppid = static_cast<PID>(QCoreApplication::applicationPid());
    }
    if (ptid) {
        *ptid = 1;
    }
    return TRUE;
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    Window* w = rawWindow(hwnd);
    if (!w || !pfnwp) {
        return nullptr;
    }
    // The caller needs the old procedure to pass on messages the new one does not handle; it is
    // not kept anywhere else here.
    PFNWP old = w->proc;
    w->proc = pfnwp;
    notify(*w, Change::Procedure);
    return old;
}

namespace pm::core {

bool takesPointer(HWND hwnd, POINTL pt) {
    if (!rawWindow(hwnd)) {
        return false;
    }
    const MRESULT answer =
        WinSendMsg(hwnd, WM_HITTEST,
                   MPFROM2SHORT(static_cast<USHORT>(pt.x), static_cast<USHORT>(pt.y)), MPVOID);
    // The answer is narrowed to LONG before comparing, because HT_TRANSPARENT is negative and
    // would not match an unsigned result.
    return static_cast<LONG>(LONGFROMMR(answer)) != HT_TRANSPARENT;
}

} // namespace pm::core
