// The editing model the controls share for keys that reach the core (the
// test driver's typing; real widgets edit by themselves and report the
// result): a caret in the window's text and a limit on its length.
#pragma once

#include "core/window.h"

#include <cstddef>
#include <string>

namespace pm::controls {

struct TextEditState : pm::core::ControlState {
    std::size_t limit = 32;
    std::size_t caret = 0;
    bool changed = false;
};

enum class EditResult { Unused, Moved, Changed, Full };

// Applies one WM_CHAR to the text, whose limit counts bytes of UTF-8 and
// takes only whole characters. `newline` is what Enter inserts (empty:
// Enter is not the control's); `accept` says whether a typed character may
// go into the text at all.
EditResult editKey(std::string& text, TextEditState& st, MPARAM mp1, MPARAM mp2,
                   const std::string& newline, bool (*accept)(USHORT ch));

// Holds a text to `limit` bytes without splitting a character; true when
// it was cut.
bool cutToLimit(std::string& text, std::size_t limit);

// Sends WM_CONTROL with the control's id and `code` to its owner.
void notifyOwner(const pm::core::Window& w, USHORT code);

// What every text control does with the outcome of a key: a changed text is
// shown and its owner told with `changeCode`, a full one reported with
// `overflowCode`. False when the key was not the text's (the dialog's keys).
bool answerEditKey(pm::core::Window& w, TextEditState& st, EditResult result, USHORT changeCode,
                   USHORT overflowCode);

} // namespace pm::controls
