// What every modal dialog of the layer does, whether built from a template
// (WinDlgBox) or made by the layer itself (WinMessageBox).
#pragma once

#include "core/window.h"

#include <functional>

namespace pm::core {

// Makes the frame a dialog with these frame flags: its dialog state, with the
// focus to give back when it ends, and the display told of its new style.
void makeDialogFrame(Window& frame, ULONG frameFlags);

// Runs the dialog's modal loop while the owner's frame takes no input, then
// gives the owner its input back; `beforeLoop` runs once the owner is
// disabled. Returns the dismissal result or DID_ERROR.
ULONG runOwnedModalLoop(HWND dlg, HWND owner, const std::function<void()>& beforeLoop = {});

} // namespace pm::core
