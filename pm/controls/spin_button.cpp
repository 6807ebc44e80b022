// The spin button: a number within a range, shown as text that the user may
// type over. Whatever is typed, the value it stands for is held within the
// range: when the owner asks for it, when the focus leaves, when it spins.
#include "controls/spin_button.h"

#include "controls/procs.h"
#include "core/display_messages.h"
#include "core/state.h"
#include "pm/controls.h"
#include "pm/win.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace pm::controls {

SpinState& spinState(pm::core::Window& w) {
    if (!w.control) {
        auto st = std::make_unique<SpinState>();
        st->limit = 11; // the longest LONG, sign included
        w.control = std::move(st);
    }
    return static_cast<SpinState&>(*w.control);
}

namespace {

std::optional<LONG> parse(const std::string& text) {
    LONG n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return n;
}

LONG clamp(const SpinState& st, LONG v) {
    return std::clamp(v, st.low, st.high);
}

void show(pm::core::Window& w, SpinState& st) {
    const std::string text = std::to_string(st.value);
    if (w.text != text) {
        w.text = text;
        pm::core::notify(w, pm::core::Change::Text);
    }
    st.caret = w.text.size();
}

// Takes the typed text as the value: held within the range, or, when it is
// no number at all, the value stays. The text then shows the value.
void commit(pm::core::Window& w, SpinState& st) {
    if (auto n = parse(w.text)) {
        st.value = clamp(st, *n);
    }
    show(w, st);
}

bool acceptDigit(USHORT c) {
    return (c >= '0' && c <= '9') || c == '-';
}

void spin(pm::core::Window& w, SpinState& st, LONG by, USHORT note) {
    commit(w, st);
    const LONG before = st.value;
    st.value = static_cast<LONG>(
        std::clamp<long long>(static_cast<long long>(st.value) + by, st.low, st.high));
    show(w, st);
    if (note) {
        notifyOwner(w, note);
    }
    if (st.value != before) {
        notifyOwner(w, SPBN_CHANGE);
    }
}

// A typed text that is a number within the range is the value at once;
// anything else waits for the commit. Tells whether it was taken.
bool takeTypedValue(const pm::core::Window& w, SpinState& st) {
    const auto n = parse(w.text);
    if (n && *n >= st.low && *n <= st.high) {
        st.value = *n;
        return true;
    }
    return false;
}

MRESULT setLimits(pm::core::Window& w, SpinState& st, MPARAM mp1, MPARAM mp2) {
    const LONG high = static_cast<LONG>(LONGFROMMP(mp1));
    const LONG low = static_cast<LONG>(LONGFROMMP(mp2));
    if (low > high) {
        return MRFROMLONG(FALSE);
    }
    st.low = low;
    st.high = high;
    st.value = clamp(st, st.value);
    show(w, st);
    pm::core::notify(w, pm::core::Change::Style);
    return MRFROMLONG(TRUE);
}

MRESULT queryLimits(const SpinState& st, MPARAM mp1, MPARAM mp2) {
    if (auto* p = static_cast<LONG*>(PVOIDFROMMP(mp1))) {
        *p = st.high;
    }
    if (auto* p = static_cast<LONG*>(PVOIDFROMMP(mp2))) {
        *p = st.low;
    }
    return MRFROMLONG(TRUE);
}

MRESULT setValue(pm::core::Window& w, SpinState& st, MPARAM mp1) {
    const LONG wanted = static_cast<LONG>(LONGFROMMP(mp1));
    st.value = clamp(st, wanted);
    show(w, st);
    // FALSE tells the caller that the value had to be brought into range.
    return MRFROMLONG(st.value == wanted ? TRUE : FALSE);
}

MRESULT queryValue(pm::core::Window& w, SpinState& st, MPARAM mp1, MPARAM mp2) {
    const USHORT mode = SHORT2FROMMP(mp2);
    BOOL ok = TRUE;
    if (mode == SPBQ_ALWAYSUPDATE) {
        commit(w, st);
    } else if (mode == SPBQ_UPDATEIFVALID) {
        ok = takeTypedValue(w, st) ? TRUE : FALSE;
    }
    if (auto* p = static_cast<LONG*>(PVOIDFROMMP(mp1))) {
        *p = st.value;
    }
    return MRFROMLONG(ok);
}

MRESULT charTyped(HWND hwnd, pm::core::Window& w, SpinState& st, MPARAM mp1, MPARAM mp2) {
    const USHORT kc = SHORT1FROMMP(mp1);
    if ((kc & KC_VIRTUALKEY) && !(kc & KC_KEYUP)) {
        const USHORT vk = SHORT2FROMMP(mp2);
        if (vk == VK_UP || vk == VK_DOWN) {
            spin(w, st, vk == VK_UP ? 1 : -1, vk == VK_UP ? SPBN_UPARROW : SPBN_DOWNARROW);
            return MRFROMLONG(TRUE);
        }
    }
    if (w.style & SPBS_READONLY) {
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    const bool numeric = w.style & SPBS_NUMERICONLY;
    switch (editKey(w.text, st, mp1, mp2, "", numeric ? acceptDigit : nullptr)) {
    case EditResult::Changed:
        pm::core::notify(w, pm::core::Change::Text);
        takeTypedValue(w, st);
        notifyOwner(w, SPBN_CHANGE);
        return MRFROMLONG(TRUE);
    case EditResult::Full:
    case EditResult::Moved:
        return MRFROMLONG(TRUE);
    case EditResult::Unused:
        break;
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

void focusChanged(pm::core::Window& w, SpinState& st, MPARAM mp2) {
    if (LONGFROMMP(mp2)) {
        notifyOwner(w, SPBN_SETFOCUS);
    } else {
        commit(w, st);
        notifyOwner(w, SPBN_KILLFOCUS);
    }
}

} // namespace

MRESULT spinButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pm::core::WindowPtr keep = pm::core::window(hwnd);
    if (!keep) {
        return nullptr;
    }
    pm::core::Window& w = *keep;
    SpinState& st = spinState(w);
    switch (msg) {
    case WM_CREATE:
        show(w, st);
        return nullptr;
    case SPBM_SETLIMITS:
        return setLimits(w, st, mp1, mp2);
    case SPBM_QUERYLIMITS:
        return queryLimits(st, mp1, mp2);
    case SPBM_SETCURRENTVALUE:
        return setValue(w, st, mp1);
    case SPBM_QUERYVALUE:
        return queryValue(w, st, mp1, mp2);
    case SPBM_SETTEXTLIMIT:
        st.limit = SHORT1FROMMP(mp1);
        pm::core::notify(w, pm::core::Change::Style);
        return MRFROMLONG(TRUE);
    case SPBM_SPINUP:
        spin(w, st, static_cast<LONG>(LONGFROMMP(mp1)), 0);
        return MRFROMLONG(TRUE);
    case SPBM_SPINDOWN:
        spin(w, st, -static_cast<LONG>(LONGFROMMP(mp1)), 0);
        return MRFROMLONG(TRUE);
    case WM_SETWINDOWPARAMS:
        commit(w, st);
        return MRFROMLONG(TRUE);
    case pm::core::WM_DISPLAYEDIT:
        // The widget's text is whatever the user typed so far.
        takeTypedValue(w, st);
        st.caret = w.text.size();
        notifyOwner(w, SPBN_CHANGE);
        return nullptr;
    case WM_CHAR:
        return charTyped(hwnd, w, st, mp1, mp2);
    case WM_QUERYDLGCODE:
        return MRFROMLONG(DLGC_ENTRYFIELD);
    case pm::core::WM_DISPLAYKEY:
        // The arrows spin here, in the core, so that the range holds.
        return MRFROMLONG(widgetEditsKey(mp1, mp2, false) ? TRUE : FALSE);
    case WM_SETFOCUS:
        focusChanged(w, st, mp2);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm::controls
