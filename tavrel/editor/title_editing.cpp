#include "editor/title_editing.h"

#include "common/program_texts.h"
#include "editor/editor_records.h"
#include "editor/editor_state.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

#include <cstdio>
#include <cstring>

void OpenTitleEditing(HWND hWnd) {
    const HWND hWndCnr = EditorList(hWnd);
    // The "Title" column is the second one.
    auto pField = static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(hWndCnr, CM_QUERYDETAILFIELDINFO, MPVOID, MPFROMSHORT(CMA_FIRST))));
    if (pField) {
        pField = static_cast<PFIELDINFO>(PVOIDFROMMR(
            WinSendMsg(hWndCnr, CM_QUERYDETAILFIELDINFO, MPFROMP(pField), MPFROMSHORT(CMA_NEXT))));
    }
    PUSERRECORD pRecord = SelectedRecord(hWndCnr);
    if (InEditMode) {
        if (pRecord && EditRec.pRecord == &pRecord->RecordCore) {
            return; // already open on it
        }
        // The title still open (a second file dropped before the first was
        // named) ends first: its end clears the flag set below. A title it
        // finds taken selects its record again, and that one stays open.
        WinSendMsg(hWndCnr, CM_CLOSEEDIT, MPVOID, MPVOID);
        pRecord = SelectedRecord(hWndCnr);
    }
    EditRec = CNREDITDATA{};
    EditRec.cb = sizeof(CNREDITDATA);
    EditRec.hwndCnr = hWndCnr;
    EditRec.pRecord = pRecord ? &pRecord->RecordCore : nullptr;
    EditRec.pFieldInfo = pField;
    EditRec.ppszText = nullptr;
    EditRec.cbText = 0;
    EditRec.id = CID_LEFTDVWND;
    WinSendMsg(hWndCnr, CM_SCROLLWINDOW, MPFROMSHORT(CMA_VERTICAL), MPFROMLONG(10000));
    InEditMode = TRUE;
    // With nothing to edit no edit will end, so none is under way.
    if (!WinSendMsg(hWndCnr, CM_OPENEDIT, MPFROMP(&EditRec), MPVOID)) {
        InEditMode = FALSE;
    }
}

void TitleEditBegun(PCNREDITDATA pEdit) {
    pEdit->cbText = sizeof(EVENTDATA::Description);
    auto pRecord = reinterpret_cast<PUSERRECORD>(pEdit->pRecord);
    std::snprintf(TitleBeforeEdit, sizeof TitleBeforeEdit, "%s",
                  pRecord && pRecord->Description ? pRecord->Description : "");
}

BOOL TitleEditRoom(PCNREDITDATA pEdit) {
    // The record points at the event's own title field: no new memory, and
    // never more than the field holds.
    if (pEdit->cbText > sizeof(EVENTDATA::Description)) {
        pEdit->cbText = sizeof(EVENTDATA::Description);
    }
    return TRUE;
}

void TitleEditEnded(HWND hWnd, PCNREDITDATA pEdit) {
    const HWND hWndCnr = EditorList(hWnd);
    RedrawRecords(hWndCnr, CMA_TEXTCHANGED);
    InEditMode = FALSE;
    pCnrEditData = pEdit;
    auto pRecord = reinterpret_cast<PUSERRECORD>(pEdit ? pEdit->pRecord : nullptr);
    if (!pRecord) {
        return; // the record left the list meanwhile
    }
    if (pRecord->Description && pRecord->Description[0] == '\0') {
        // An event without a title could never be found again: the title it
        // had stays. Should that one be taken, the check below says so.
        std::memcpy(pRecord->Description, TitleBeforeEdit, sizeof TitleBeforeEdit);
        RedrawRecords(hWndCnr, CMA_TEXTCHANGED);
    }
    if (DescriptionExistsAfterEdit(pRecord->Description) >= 0) {
        WinMessageBox(HWND_DESKTOP, hWnd, ProgramText(IDS_TITLE_USED).c_str(), "ATTENTION", 0,
                      MB_OK | MB_ICONEXCLAMATION);
        SelectRecord(hWndCnr, pRecord);
        WinPostMsg(hWnd, WM_OPENTITLEEDIT, MPVOID, MPVOID);
    }
}
