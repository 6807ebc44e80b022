// The entry field: one line of text with a limit on its length. Typing
// reaches it either as WM_CHAR (the test driver) or from the real widget,
// which edits by itself and reports with WM_DISPLAYEDIT; both end in the same
// rules here: the limit holds and the owner hears EN_CHANGE.
#include "controls/procs.h"
#include "controls/text_edit.h"
#include "core/display_messages.h"
#include "core/state.h"
#include "pm/controls.h"
#include "pm/win.h"

#include <algorithm>

namespace pm::controls {

TextEditState& entryFieldState(pm::core::Window& w) {
    if (!w.control) {
        auto st = std::make_unique<TextEditState>();
        st->limit = 32; // until the owner sets a limit of its own
        w.control = std::move(st);
    }
    return static_cast<TextEditState&>(*w.control);
}

namespace {

void keepWithinLimit(pm::core::Window& w, TextEditState& st) {
    if (cutToLimit(w.text, st.limit)) {
        pm::core::notify(w, pm::core::Change::Text);
    }
    st.caret = std::min(st.caret, w.text.size());
}

void changed(pm::core::Window& w, TextEditState& st) {
    st.changed = true;
    notifyOwner(w, EN_CHANGE);
}

} // namespace

MRESULT entryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pm::core::WindowPtr keep = pm::core::window(hwnd);
    if (!keep) {
        return nullptr;
    }
    pm::core::Window& w = *keep;
    TextEditState& st = entryFieldState(w);
    switch (msg) {
    case WM_CREATE:
        st.caret = w.text.size();
        return nullptr;
    case WM_SETWINDOWPARAMS:
        // The owner set the text: held to the limit, the caret at its end.
        st.caret = w.text.size();
        keepWithinLimit(w, st);
        changed(w, st);
        return MRFROMLONG(TRUE);
    case pm::core::WM_DISPLAYEDIT:
        st.caret = w.text.size();
        keepWithinLimit(w, st);
        changed(w, st);
        return nullptr;
    case EM_SETTEXTLIMIT:
        st.limit = SHORT1FROMMP(mp1);
        keepWithinLimit(w, st);
        pm::core::notify(w, pm::core::Change::Style);
        return MRFROMLONG(TRUE);
    case EM_QUERYTEXTLIMIT:
        return MRFROMLONG(static_cast<ULONG>(st.limit));
    case EM_QUERYCHANGED: {
        const bool was = st.changed;
        st.changed = false;
        return MRFROMLONG(was ? TRUE : FALSE);
    }
    case EM_SETSEL:
        st.caret = std::min<std::size_t>(SHORT2FROMMP(mp1), w.text.size());
        return MRFROMLONG(TRUE);
    case EM_QUERYSEL:
        return MPFROM2SHORT(static_cast<USHORT>(st.caret), static_cast<USHORT>(st.caret));
    case EM_SETREADONLY: {
        const bool was = w.style & ES_READONLY;
        w.style = SHORT1FROMMP(mp1) ? (w.style | ES_READONLY) : (w.style & ~ES_READONLY);
        pm::core::notify(w, pm::core::Change::Style);
        return MRFROMLONG(was ? TRUE : FALSE);
    }
    case EM_QUERYREADONLY:
        return MRFROMLONG((w.style & ES_READONLY) ? TRUE : FALSE);
    case WM_CHAR: {
        if (w.style & ES_READONLY) {
            // Typing into a read-only field goes nowhere, not to the dialog's
            // mnemonics either.
            const USHORT kc = SHORT1FROMMP(mp1);
            if ((kc & KC_CHAR) && !(kc & (KC_ALT | KC_CTRL))) {
                return MRFROMLONG(TRUE);
            }
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
        if (answerEditKey(w, st, editKey(w.text, st, mp1, mp2, "", nullptr), EN_CHANGE,
                          EN_OVERFLOW)) {
            return MRFROMLONG(TRUE);
        }
        // Tab, Enter, Escape, Alt+letter: the dialog's keys.
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    case WM_SETFOCUS:
        notifyOwner(w, LONGFROMMP(mp2) ? EN_SETFOCUS : EN_KILLFOCUS);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm::controls
