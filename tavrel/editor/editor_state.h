// The state of the list editor, dialog 500: one set for the program, which
// matters only while the editor is open. Every opening starts it afresh.
#pragma once

#include "events/event_container.h"
#include "events/event_data.h"
#include "pm/container.h"
#include "pm/drag.h"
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
// TRUE when the last pop-up menu was the record menu: a menu command then
// comes from it, and its Add starts from the event it was opened on.
extern BOOL RecordMenuShown;

extern CNREDITDATA EditRec;          // the request that opens in-place title editing
extern PCNREDITDATA pCnrEditData;    // the data of the edit that just ended
extern BOOL InEditMode;              // from opening the in-place editor to its end
extern PNOTIFYRECORDENTER pRecEnter; // the data of the last Enter on the list
// The title of the record being edited in place as it was when the edit
// began: what an edit that leaves no title at all gives back.
extern CHAR TitleBeforeEdit[sizeof(EVENTDATA::Description)];

// Drag and drop. DraggingFromWithinContainer, which the trash can shares,
// lives with the trash can (common/trash_can.h).
extern PUSERRECORD pDropRecord;   // the record a drag of the editor's own started on
extern USERRECORD DropRecord;     // a copy of it, taken when the drag starts
extern PCNRDRAGINIT pCnrDragInit; // the data of the drag's start
extern DRAGITEM ditem;            // the dragged record as the system sees it
extern DRAGIMAGE dimg;            // the record's icon, carried by the pointer
extern PDRAGINFO pdinfo;          // the drag of the editor's own, while it runs
extern PCNRDRAGINFO pdrag;        // the data of the drop in hand
extern PDRAGITEM pitem;           // its first item
extern CHAR source_dir[255];      // a dropped file's folder, with its separator
extern CHAR source_fn[255];       // and its name
// Why the last file dropped on the list could not become an event; told
// after the drop is over (WM_TELLDROPREFUSAL).
extern CHAR DropRefusal[256];

// Back to the state of a fresh opening: no menus, table or window, no
// records, no pickup, no edit, no drag. For the opening and for tests.
void ResetEditorState(void);
