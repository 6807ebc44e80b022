// The state of the list editor, dialog 500: one set for the program, which
// matters only while the editor is open. Every opening starts it afresh.
#pragma once

#include "events/event_container.h"
#include "pm/container.h"
#include "pm/win.h"

extern HWND hWndCntMenu;       // the record menu 1300
extern HWND hWndCntActionMenu; // the list menu 1400
extern HACCEL hWndEditAccel;   // accelerator table 599, attached to the editor
extern HWND hWndEditDlg;       // the editor; the trash can finds the list through it

extern PUSERRECORD UserEditRecord; // the record the current command works on
extern PUSERRECORD AddRecord;      // the new record of Add or Copy (or a drop)
extern PUSERRECORD PickupRecord;   // the picked-up record, none when no pickup is pending
extern PUSERRECORD EmphRecord;     // the record after which Copy and Move insert
extern PRECORDCORE ArrayCore[1];   // a one-record array for removal
extern RECORDINSERT RecIns;        // the insertion of one record

extern CNREDITDATA EditRec;          // the request that opens in-place title editing
extern PCNREDITDATA pCnrEditData;    // the data of the edit that just ended
extern BOOL InEditMode;              // from opening the in-place editor to its end
extern PNOTIFYRECORDENTER pRecEnter; // the data of the last Enter on the list

// Back to the state of a fresh opening: no menus, table or window, no
// records, no pickup, no edit. For the opening and for tests.
void ResetEditorState(void);
