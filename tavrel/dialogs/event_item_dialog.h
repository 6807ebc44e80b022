// Dialog 900: the whole of one event, its title, program path, parameters,
// working directory and enabled flag, with its session settings (dialog 800)
// and start protocol (dialog 1600) behind two buttons. Both procedures work
// on CurEventData and end with 1 when the event has been stored, 2 on
// Cancel (CurEventData may then hold partial changes for the caller to
// discard).
#pragma once

#include "pm/win.h"

// Add mode: on OK the event in CurEventData goes into the first free slot of
// the table (AddEventToList, which sets CurEventID). The caller hands over a
// cleared buffer and refuses a full list before opening the dialog.
MRESULT AddEventItemControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);

// Edit mode: CurEventData holds the event of slot UpdateItemIndex; on OK the
// whole record is copied back over that slot.
MRESULT EditEventItemControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);

// The working directory an event gets when none is typed: its path up to the
// last separator ("\" or "/"), "/" for a file in the root, and empty for a
// name without a directory (a program found on PATH) or for "*".
void DefaultWorkDir(PCSZ PathAndFile, PSZ WorkDir, ULONG cbWorkDir);
