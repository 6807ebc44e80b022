// All state of the list editor lives here, in one place.
#include "editor/editor_state.h"

HWND hWndCntMenu = NULLHANDLE;
HWND hWndCntActionMenu = NULLHANDLE;
HACCEL hWndEditAccel = NULLHANDLE;
HWND hWndEditDlg = NULLHANDLE;

PUSERRECORD UserEditRecord = nullptr;
PUSERRECORD AddRecord = nullptr;
PUSERRECORD PickupRecord = nullptr;
PUSERRECORD EmphRecord = nullptr;
PRECORDCORE ArrayCore[1] = {};
RECORDINSERT RecIns = {};

CNREDITDATA EditRec = {};
PCNREDITDATA pCnrEditData = nullptr;
BOOL InEditMode = FALSE;
PNOTIFYRECORDENTER pRecEnter = nullptr;

void ResetEditorState(void) {
    hWndCntMenu = NULLHANDLE;
    hWndCntActionMenu = NULLHANDLE;
    hWndEditAccel = NULLHANDLE;
    hWndEditDlg = NULLHANDLE;
    UserEditRecord = nullptr;
    AddRecord = nullptr;
    PickupRecord = nullptr;
    EmphRecord = nullptr;
    ArrayCore[0] = nullptr;
    RecIns = RECORDINSERT{};
    EditRec = CNREDITDATA{};
    pCnrEditData = nullptr;
    InEditMode = FALSE;
    pRecEnter = nullptr;
}
