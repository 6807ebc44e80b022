// In-place editing of a text cell. The container keeps the text being typed
// and its caret; keys reach it as WM_CHAR whether they come from the display
// or from a test, and the display only shows the edit. When the edit ends
// with a changed text the owner is asked for room (CN_REALLOCPSZ) and the
// text goes into the memory the record points at, never beyond the room the
// owner reported.
#include "controls/container_state.h"
#include "core/state.h"
#include "core/utf8.h"
#include "pm/win.h"

#include <algorithm>
#include <cstring>

namespace pm::controls {

using pm::core::nextChar;
using pm::core::previousChar;
using pm::core::wholeCharsWithin;

namespace {

void insertText(pm::core::Window& w, ContainerEdit& e, const std::string& s) {
    if (e.replaceAll) {
        e.text.clear();
        e.caret = 0;
        e.replaceAll = false;
    }
    // The room the owner reported at the start, terminator included.
    if (e.data.cbText > 0 && e.text.size() + s.size() + 1 > e.data.cbText) {
        return;
    }
    e.text.insert(e.caret, s);
    e.caret += s.size();
    repaint(w);
}

void erase(pm::core::Window& w, ContainerEdit& e, bool backwards) {
    if (e.replaceAll) {
        e.text.clear();
        e.caret = 0;
        e.replaceAll = false;
    } else if (backwards && e.caret > 0) {
        const std::size_t from = previousChar(e.text, e.caret);
        e.text.erase(from, e.caret - from);
        e.caret = from;
    } else if (!backwards && e.caret < e.text.size()) {
        e.text.erase(e.caret, nextChar(e.text, e.caret) - e.caret);
    }
    repaint(w);
}

void moveCaret(pm::core::Window& w, ContainerEdit& e, std::size_t to) {
    e.caret = to;
    e.replaceAll = false;
    repaint(w);
}

} // namespace

bool openEdit(pm::core::Window& w, const CNREDITDATA& request) {
    ContainerState& st = containerState(w);
    if ((w.style & CCS_READONLY) || !containsRecord(st, request.pRecord) ||
        !containsField(st, request.pFieldInfo) || !isEditableField(*request.pFieldInfo) ||
        (request.pRecord->flRecordAttr & CRA_RECORDREADONLY)) {
        return false;
    }
    PSZ* slot = cellTextSlot(st, request.pRecord, *request.pFieldInfo);
    if (!slot) {
        return false;
    }
    if (st.edit.open) {
        closeEdit(w, true);
        if (!containsRecord(st, request.pRecord)) {
            return false; // the owner took the record away when the last edit ended
        }
    }
    if (WinQueryFocus(HWND_DESKTOP) != w.hwnd) {
        WinSetFocus(HWND_DESKTOP, w.hwnd);
    }
    ContainerEdit& e = st.edit;
    e.data = CNREDITDATA{sizeof(CNREDITDATA),
                         w.hwnd,
                         request.pRecord,
                         request.pFieldInfo,
                         slot,
                         0,
                         request.id ? request.id : CID_LEFTDVWND};
    e.text = *slot ? *slot : "";
    e.original = e.text;
    e.caret = e.text.size();
    e.replaceAll = true;
    e.open = true;
    scrollIntoView(w, request.pRecord);
    notifyOwner(w, CN_BEGINEDIT, &e.data);
    return true;
}

void closeEdit(pm::core::Window& w, bool keep) {
    ContainerState& st = containerState(w);
    ContainerEdit& e = st.edit;
    if (!e.open) {
        return;
    }
    e.open = false;
    if (keep && e.text != e.original) {
        e.data.cbText = static_cast<ULONG>(e.text.size() + 1);
        const bool room = LONGFROMMR(notifyOwner(w, CN_REALLOCPSZ, &e.data)) != FALSE;
        // The owner may have taken the record out of the list meanwhile;
        // then the edit no longer belongs to it.
        if (room && containsRecord(st, e.data.pRecord) && e.data.ppszText && *e.data.ppszText &&
            e.data.cbText > 0) {
            const std::size_t n = wholeCharsWithin(e.text, e.data.cbText - 1);
            std::memcpy(*e.data.ppszText, e.text.data(), n);
            (*e.data.ppszText)[n] = '\0';
            e.data.cbText = static_cast<ULONG>(n + 1);
        }
    }
    // A record the owner removed and freed meanwhile must not be handed back.
    if (!st.allocated.contains(e.data.pRecord)) {
        e.data.pRecord = nullptr;
        e.data.ppszText = nullptr;
    }
    invalidateLayout(w);
    repaint(w);
    notifyOwner(w, CN_ENDEDIT, &e.data);
}

bool editChar(pm::core::Window& w, MPARAM mp1, MPARAM mp2) {
    ContainerEdit& e = containerState(w).edit;
    if (!e.open) {
        return false;
    }
    const USHORT kc = SHORT1FROMMP(mp1);
    const USHORT ch = SHORT1FROMMP(mp2);
    const USHORT vk = SHORT2FROMMP(mp2);
    if (kc & KC_KEYUP) {
        return true;
    }
    if (kc & KC_ALT) {
        return false; // accelerators and mnemonics stay the dialog's
    }
    if (kc & KC_VIRTUALKEY) {
        switch (vk) {
        case VK_ENTER:
        case VK_NEWLINE:
            if (kc & KC_CTRL) {
                insertText(w, e, "\r\n");
            } else {
                closeEdit(w, true);
            }
            return true;
        case VK_ESC:
            closeEdit(w, false);
            return true;
        case VK_TAB:
        case VK_BACKTAB:
            closeEdit(w, true);
            return false; // the dialog still moves the focus
        case VK_BACKSPACE:
            erase(w, e, true);
            return true;
        case VK_DELETE:
            erase(w, e, false);
            return true;
        case VK_LEFT:
            moveCaret(w, e, e.replaceAll ? 0 : previousChar(e.text, e.caret));
            return true;
        case VK_RIGHT:
            moveCaret(w, e, e.replaceAll ? e.text.size() : nextChar(e.text, e.caret));
            return true;
        case VK_HOME:
            moveCaret(w, e, 0);
            return true;
        case VK_END:
            moveCaret(w, e, e.text.size());
            return true;
        default:
            break;
        }
    }
    if ((kc & KC_CHAR) && !(kc & KC_CTRL) && ch >= ' ' && ch != 0x7F) {
        insertText(w, e, pm::core::utf8Encode(ch));
        return true;
    }
    return true; // every other key stays with the edit
}

} // namespace pm::controls
