// The multi-line edit. Its text holds line breaks as CR LF, as the
// application reads and stores them; the real widget works with LF and the
// peer converts. Enter breaks the line; Tab is text only without
// MLS_IGNORETAB, otherwise it goes to the dialog and moves the focus.
#include "controls/procs.h"
#include "controls/text_edit.h"
#include "core/display_messages.h"
#include "core/state.h"
#include "pm/controls.h"
#include "pm/win.h"

#include <algorithm>

namespace pm::controls {

TextEditState& mleState(pm::core::Window& w) {
    if (!w.control) {
        auto st = std::make_unique<TextEditState>();
        st->limit = 65535;
        w.control = std::move(st);
    }
    return static_cast<TextEditState&>(*w.control);
}

namespace {

// Lone LF or CR (from the owner or the widget) become CR LF.
std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (c == '\r' || c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

void normalise(pm::core::Window& w, TextEditState& st) {
    std::string text = withCrLf(w.text);
    cutToLimit(text, st.limit); // never half a character or a line break
    if (text != w.text) {
        w.text = text;
        pm::core::notify(w, pm::core::Change::Text);
    }
    st.caret = std::min(st.caret, w.text.size());
}

void changed(pm::core::Window& w, TextEditState& st) {
    st.changed = true;
    notifyOwner(w, MLN_CHANGE);
}

MRESULT setChanged(TextEditState& st, MPARAM mp1) {
    const bool was = st.changed;
    st.changed = LONGFROMMP(mp1) != 0;
    return MRFROMLONG(was ? TRUE : FALSE);
}

MRESULT setReadOnly(pm::core::Window& w, MPARAM mp1) {
    const bool was = w.style & MLS_READONLY;
    w.style = LONGFROMMP(mp1) ? (w.style | MLS_READONLY) : (w.style & ~MLS_READONLY);
    pm::core::notify(w, pm::core::Change::Style);
    return MRFROMLONG(was ? TRUE : FALSE);
}

MRESULT charTyped(HWND hwnd, pm::core::Window& w, TextEditState& st, MPARAM mp1, MPARAM mp2) {
    const USHORT kc = SHORT1FROMMP(mp1);
    const bool tab = (kc & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_TAB;
    if ((w.style & MLS_READONLY) && (kc & KC_CHAR) && !(kc & (KC_ALT | KC_CTRL))) {
        return MRFROMLONG(TRUE); // read-only: typing goes nowhere
    }
    if ((w.style & MLS_READONLY) || (tab && (w.style & MLS_IGNORETAB))) {
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    MPARAM key = mp2;
    if (tab && !(kc & KC_KEYUP)) {
        key = MPFROM2SHORT('\t', 0);
        mp1 = MPFROM2SHORT(KC_CHAR, SHORT2FROMMP(mp1));
    }
    if (answerEditKey(w, st, editKey(w.text, st, mp1, key, "\r\n", nullptr), MLN_CHANGE,
                      MLN_OVERFLOW)) {
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

// Whether the real widget edits with this key itself. Read-only, it leaves
// Enter and Tab to the dialog, and Tab too where its style says so.
bool widgetTakesKey(const pm::core::Window& w, MPARAM mp1, MPARAM mp2) {
    const USHORT kc = SHORT1FROMMP(mp1);
    const USHORT vk = (kc & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
    const bool readOnly = w.style & MLS_READONLY;
    if (vk == VK_TAB) {
        return !readOnly && !(w.style & MLS_IGNORETAB) && !(kc & (KC_ALT | KC_CTRL));
    }
    if (readOnly && (vk == VK_ENTER || vk == VK_NEWLINE)) {
        return false;
    }
    return widgetEditsKey(mp1, mp2, true);
}

} // namespace

MRESULT mleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pm::core::WindowPtr keep = pm::core::window(hwnd);
    if (!keep) {
        return nullptr;
    }
    pm::core::Window& w = *keep;
    TextEditState& st = mleState(w);
    switch (msg) {
    case WM_CREATE:
        st.caret = w.text.size();
        normalise(w, st);
        return nullptr;
    case WM_SETWINDOWPARAMS:
    case pm::core::WM_DISPLAYEDIT:
        st.caret = w.text.size();
        normalise(w, st);
        changed(w, st);
        return MRFROMLONG(TRUE);
    case MLM_SETTEXTLIMIT:
        st.limit = LONGFROMMP(mp1);
        normalise(w, st);
        pm::core::notify(w, pm::core::Change::Style);
        return MRFROMLONG(TRUE);
    case MLM_QUERYTEXTLIMIT:
        return MRFROMLONG(static_cast<ULONG>(st.limit));
    case MLM_QUERYTEXTLENGTH:
        return MRFROMLONG(static_cast<ULONG>(w.text.size()));
    case MLM_QUERYCHANGED:
        return MRFROMLONG(st.changed ? TRUE : FALSE);
    case MLM_SETCHANGED:
        return setChanged(st, mp1);
    case MLM_SETREADONLY:
        return setReadOnly(w, mp1);
    case MLM_QUERYREADONLY:
        return MRFROMLONG((w.style & MLS_READONLY) ? TRUE : FALSE);
    case WM_CHAR:
        return charTyped(hwnd, w, st, mp1, mp2);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_MLE);
    case pm::core::WM_DISPLAYKEY:
        return MRFROMLONG(widgetTakesKey(w, mp1, mp2) ? TRUE : FALSE);
    case WM_SETFOCUS:
        notifyOwner(w, LONGFROMMP(mp2) ? MLN_SETFOCUS : MLN_KILLFOCUS);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm::controls
