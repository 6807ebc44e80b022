// The way of a key through the layer. The display (or the test driver) puts
// it on the queue as WM_CHAR for the focus window; taken from the queue, an
// accelerator of the focus window's frame turns it into that frame's
// WM_COMMAND before any control sees it; otherwise the focus window gets it,
// and what a control does not use goes up its owner chain to the dialog,
// whose default processing answers with mnemonics, Tab, Enter and Escape.
#pragma once

#include "pm/types.h"

namespace pm::core {

// The command the accelerator table of `hwnd`'s frame gives the key, if any.
bool findAccelerator(HWND hwnd, MPARAM mp1, MPARAM mp2, USHORT& command);

// Turns an input WM_CHAR into the WM_COMMAND of its frame's accelerator
// table; true when it did.
bool translateAccelerator(QMSG& m);

// Whether the display leaves a key to the real widget of `hwnd`, which then
// edits its text by itself: only keys the control's widget edits with, and
// never an accelerator.
bool widgetKeepsKey(HWND hwnd, MPARAM mp1, MPARAM mp2);

// The default dialog processing of a WM_CHAR that reached the dialog.
MRESULT dialogChar(HWND hwndDlg, MPARAM mp1, MPARAM mp2);

} // namespace pm::core
