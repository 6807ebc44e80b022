// All state of the list editor lives here, in one place.
#include "editor/editor_state.h"

#include "common/trash_can.h"
#include "editor/autostart_import.h"

HWND hWndCntMenu = NULLHANDLE;
HWND hWndCntActionMenu = NULLHANDLE;
HACCEL hWndEditAccel = NULLHANDLE;
HWND hWndEditDlg = NULLHANDLE;

// These pointers own nothing. The records belong to the container, so a pointer must be cleared
// when its record is freed.
PUSERRECORD UserEditRecord = nullptr;
BOOL RecordMenuShown = FALSE;
PUSERRECORD AddRecord = nullptr;
PUSERRECORD PickupRecord = nullptr;
PUSERRECORD EmphRecord = nullptr;
PRECORDCORE ArrayCore[1] = {};
RECORDINSERT RecIns = {};

CNREDITDATA EditRec = {};
PCNREDITDATA pCnrEditData = nullptr;
BOOL InEditMode = FALSE;
PNOTIFYRECORDENTER pRecEnter = nullptr;
CHAR TitleBeforeEdit[sizeof(EVENTDATA::Description)] = {};

PUSERRECORD pDropRecord = nullptr;
// The copy is shallow: its Description still points to the title in the event table.
USERRECORD DropRecord = {};
PCNRDRAGINIT pCnrDragInit = nullptr;
DRAGITEM ditem = {};
DRAGIMAGE dimg = {};
PDRAGINFO pdinfo = nullptr;
PCNRDRAGINFO pdrag = nullptr;
PDRAGITEM pitem = nullptr;
// The size matches the limit of 255 that the file drop passes when it reads a name.
CHAR source_dir[255] = {};
CHAR source_fn[255] = {};
CHAR DropRefusal[256] = {};

// Clears handles and pointers without destroying or freeing anything. It must therefore run before
// the menus and accelerator table are loaded, or after they were destroyed; otherwise their
// handles are lost.
void ResetEditorState(void) {
    hWndCntMenu = NULLHANDLE;
    hWndCntActionMenu = NULLHANDLE;
    hWndEditAccel = NULLHANDLE;
    hWndEditDlg = NULLHANDLE;
    UserEditRecord = nullptr;
    RecordMenuShown = FALSE;
    AddRecord = nullptr;
    PickupRecord = nullptr;
    EmphRecord = nullptr;
    ArrayCore[0] = nullptr;
    RecIns = RECORDINSERT{};
    EditRec = CNREDITDATA{};
    pCnrEditData = nullptr;
    InEditMode = FALSE;
    pRecEnter = nullptr;
    TitleBeforeEdit[0] = '\0';
    pDropRecord = nullptr;
    DropRecord = USERRECORD{};
    pCnrDragInit = nullptr;
    ditem = DRAGITEM{};
    dimg = DRAGIMAGE{};
    pdinfo = nullptr;
    pdrag = nullptr;
    pitem = nullptr;
    // A zero first byte is enough to empty a string; the bytes behind it keep their old contents.
    source_dir[0] = '\0';
    source_fn[0] = '\0';
    DropRefusal[0] = '\0';
    ResetImportState();
    ResetTrashCanState();
}
