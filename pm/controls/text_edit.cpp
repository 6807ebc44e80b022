/*
 * Turns WM_CHAR messages into edits of a window's text and the outcome into messages to its owner.
 * editKey changes the text and returns an EditResult; answerEditKey takes that result, marks the
 * change and sends WM_CONTROL through notifyOwner. Both work on one TextEditState, whose caret and
 * limit count bytes, not characters.
 */
#include "controls/text_edit.h"

#include "core/state.h"
#include "core/utf8.h"

#include "pm/win.h"

#include <algorithm>

namespace pm::controls {

namespace {

EditResult insert(std::string& text, TextEditState& st, const std::string& what) {
    // What does not fit is refused whole: with 31 bytes held and a limit of 32, a two-byte
    // character gives Full and leaves text and caret as they were.
    if (text.size() + what.size() > st.limit) {
        return EditResult::Full;
    }
    text.insert(st.caret, what);
    st.caret += what.size();
    return EditResult::Changed;
}

} // namespace

EditResult editKey(std::string& text, TextEditState& st, MPARAM mp1, MPARAM mp2,
                   const std::string& newline, bool (*accept)(USHORT ch)) {
    const USHORT kc = SHORT1FROMMP(mp1);
    if (kc & (KC_KEYUP | KC_ALT | KC_CTRL)) {
        return EditResult::Unused;
    }
    // The text can have become shorter since the last key, so the caret is brought back inside it
    // before it serves as an index.
    st.caret = std::min(st.caret, text.size());
    while (st.caret > 0 && st.caret < text.size() && pm::core::isUtf8Continuation(text[st.caret])) {
        --st.caret; // a caret put inside a character stands before it
    }
    // The character is a code of the character set, stored as its UTF-8 bytes.
    const USHORT ch = SHORT1FROMMP(mp2);
    if ((kc & KC_CHAR) && (ch >= ' ' || ch == '\t') && ch != 0x7F) {
        if (accept && !accept(ch)) {
            return EditResult::Moved; // taken by the control, but not into the text
        }
        return insert(text, st, pm::core::utf8Encode(ch));
    }
    if (!(kc & KC_VIRTUALKEY)) {
        return EditResult::Unused;
    }
    switch (SHORT2FROMMP(mp2)) {
    case VK_NEWLINE:
    case VK_ENTER:
        return newline.empty() ? EditResult::Unused : insert(text, st, newline);
    case VK_BACKSPACE:
        if (st.caret == 0) {
            // Nothing to erase, but the key is used up: Unused would make answerEditKey return
            // false.
            return EditResult::Moved;
        }
        {
            const std::size_t from = pm::core::previousChar(text, st.caret);
            text.erase(from, st.caret - from);
            st.caret = from;
        }
        return EditResult::Changed;
    case VK_DELETE:
        if (st.caret >= text.size()) {
            return EditResult::Moved;
        }
        text.erase(st.caret, pm::core::nextChar(text, st.caret) - st.caret);
        return EditResult::Changed;
    case VK_LEFT:
        st.caret = pm::core::previousChar(text, st.caret);
        return EditResult::Moved;
    case VK_RIGHT:
        st.caret = pm::core::nextChar(text, st.caret);
        return EditResult::Moved;
    case VK_HOME:
        st.caret = 0;
        return EditResult::Moved;
    case VK_END:
        st.caret = text.size();
        return EditResult::Moved;
    default:
        return EditResult::Unused;
    }
}

// The caret is not adjusted here and can end up past the cut; editKey clamps it at the next key.
bool cutToLimit(std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return false;
    }
    text.resize(pm::core::wholeCharsWithin(text, limit));
    return true;
}

void notifyOwner(const pm::core::Window& w, USHORT code) {
    WinSendMsg(w.owner, WM_CONTROL, MPFROM2SHORT(static_cast<USHORT>(w.id), code),
               MPFROMHWND(w.hwnd));
}

bool answerEditKey(pm::core::Window& w, TextEditState& st, EditResult result, USHORT changeCode,
                   USHORT overflowCode) {
    switch (result) {
    case EditResult::Changed:
        pm::core::notify(w, pm::core::Change::Text);
        // Set before the owner is told, because WinSendMsg runs the owner's procedure before it
        // returns.
        st.changed = true;
        notifyOwner(w, changeCode);
        return true;
    case EditResult::Full:
        notifyOwner(w, overflowCode);
        return true;
    case EditResult::Moved:
        return true;
    case EditResult::Unused:
        break;
    }
    return false;
}

} // namespace pm::controls
