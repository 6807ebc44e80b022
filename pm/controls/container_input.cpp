// The user's input to the list, from the display and from tests alike:
// clicks select, a double click or Enter reports CN_ENTER, the menu button or
// key reports CN_CONTEXTMENU, Alt+click or F2 on a text cell opens the
// in-place editor, the arrow keys move the cursor, a drag reports
// CN_INITDRAG. Pointer positions come in window coordinates (origin at the
// bottom left) in the first parameter; KC_ flags in the high word of the
// second.
#include "controls/container_state.h"
#include "core/state.h"
#include "pm/win.h"

#include <algorithm>

namespace pm::controls {

namespace {

POINTL pointOf(MPARAM mp) {
    return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp)), static_cast<SHORT>(SHORT2FROMMP(mp))};
}

void takeFocus(pm::core::Window& w) {
    if (WinQueryFocus(HWND_DESKTOP) != w.hwnd) {
        WinSetFocus(HWND_DESKTOP, w.hwnd);
    }
}

PFIELDINFO firstEditableField(const ContainerState& st) {
    for (PFIELDINFO f : st.fields) {
        if (isEditableField(*f)) {
            return f;
        }
    }
    return nullptr;
}

void editCell(pm::core::Window& w, PRECORDCORE rec, PFIELDINFO field) {
    CNREDITDATA request{sizeof(CNREDITDATA), w.hwnd, rec, field, nullptr, 0, CID_LEFTDVWND};
    openEdit(w, request);
}

void click(pm::core::Window& w, MPARAM mp1, MPARAM mp2) {
    ContainerState& st = containerState(w);
    const ContainerHit hit = hitTest(w, pointOf(mp1));
    if (st.edit.open) {
        closeEdit(w, true); // a click anywhere ends the edit, keeping the text
    }
    takeFocus(w);
    if (!hit.record) {
        return;
    }
    const bool alt = SHORT2FROMMP(mp2) & KC_ALT;
    if (alt && hit.field && isEditableField(*hit.field)) {
        selectAndCursor(w, hit.record);
        editCell(w, hit.record, hit.field);
        return;
    }
    selectAndCursor(w, hit.record);
}

void doubleClick(pm::core::Window& w, MPARAM mp1) {
    if (containerState(w).edit.open) {
        return;
    }
    const ContainerHit hit = hitTest(w, pointOf(mp1));
    if (hit.heading) {
        return;
    }
    if (hit.record) {
        selectAndCursor(w, hit.record);
    }
    notifyEnter(w, hit.record, false);
}

// The record the keyboard moves the cursor to, or none.
PRECORDCORE keyTarget(pm::core::Window& w, USHORT vk) {
    ContainerState& st = containerState(w);
    if (st.records.empty()) {
        return nullptr;
    }
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(st.records.size()) - 1;
    const std::ptrdiff_t at = recordIndex(st, cursoredRecord(st));
    std::ptrdiff_t to = 0;
    const ContainerLayout& l = currentLayout(w);
    const std::ptrdiff_t page =
        std::max<std::ptrdiff_t>(1, l.rowHeight.empty() ? 1 : l.viewHeight / l.rowHeight.front());
    switch (vk) {
    case VK_UP:
        to = at < 0 ? 0 : at - 1;
        break;
    case VK_DOWN:
        to = at < 0 ? 0 : at + 1;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = last;
        break;
    case VK_PAGEUP:
        to = at < 0 ? 0 : at - page;
        break;
    case VK_PAGEDOWN:
        to = at < 0 ? 0 : at + page;
        break;
    default:
        return nullptr;
    }
    return st.records[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(to, 0, last))];
}

MRESULT key(pm::core::Window& w, MPARAM mp1, MPARAM mp2) {
    if (editChar(w, mp1, mp2)) {
        return MRFROMLONG(TRUE);
    }
    const USHORT kc = SHORT1FROMMP(mp1);
    const USHORT vk = SHORT2FROMMP(mp2);
    ContainerState& st = containerState(w);
    if ((kc & KC_KEYUP) || !(kc & KC_VIRTUALKEY) || (kc & KC_ALT)) {
        return WinDefWindowProc(w.hwnd, WM_CHAR, mp1, mp2);
    }
    switch (vk) {
    case VK_ENTER:
    case VK_NEWLINE:
        notifyEnter(w, cursoredRecord(st), true);
        return MRFROMLONG(TRUE);
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PAGEUP:
    case VK_PAGEDOWN:
        if (PRECORDCORE to = keyTarget(w, vk)) {
            selectAndCursor(w, to);
        }
        return MRFROMLONG(TRUE);
    case VK_SPACE:
        if (PRECORDCORE rec = cursoredRecord(st)) {
            setEmphasis(w, rec, true, CRA_SELECTED);
        }
        return MRFROMLONG(TRUE);
    case VK_F2: {
        PRECORDCORE rec = cursoredRecord(st);
        PFIELDINFO field = firstEditableField(st);
        if (rec && field) {
            editCell(w, rec, field);
        }
        return MRFROMLONG(TRUE);
    }
    case VK_MENU:
        notifyContextMenu(w, cursoredRecord(st));
        return MRFROMLONG(TRUE);
    case VK_F10:
        if (kc & KC_SHIFT) {
            notifyContextMenu(w, cursoredRecord(st));
            return MRFROMLONG(TRUE);
        }
        break;
    default:
        break;
    }
    return WinDefWindowProc(w.hwnd, WM_CHAR, mp1, mp2);
}

} // namespace

MRESULT containerInput(pm::core::Window& w, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_BUTTON1DOWN:
        takeFocus(w);
        return MRFROMLONG(TRUE);
    case WM_BUTTON1CLICK:
        click(w, mp1, mp2);
        return MRFROMLONG(TRUE);
    case WM_BUTTON1DBLCLK:
        doubleClick(w, mp1);
        return MRFROMLONG(TRUE);
    case WM_CONTEXTMENU: {
        // From the pointer: what lies under it. From the keyboard: the cursor.
        const bool pointer = SHORT2FROMMP(mp2) != 0;
        PRECORDCORE rec =
            pointer ? hitTest(w, pointOf(mp1)).record : cursoredRecord(containerState(w));
        notifyContextMenu(w, rec);
        return MRFROMLONG(TRUE);
    }
    case WM_BEGINDRAG: {
        if (containerState(w).edit.open) {
            closeEdit(w, true);
        }
        const POINTL at = pointOf(mp1);
        notifyInitDrag(w, hitTest(w, at).record, at, POINTL{0, 0});
        return MRFROMLONG(TRUE);
    }
    case WM_CHAR:
        return key(w, mp1, mp2);
    default:
        return nullptr;
    }
}

} // namespace pm::controls
