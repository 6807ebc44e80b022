// A record dragged with the mouse: within the list it moves to the place the
// drop line shows, on the trash can it is deleted. The drag runs in
// DrgDrag's own loop while the start notification is still in hand, so the
// drop arrives before StartRecordDrag returns.
#include "common/icon_pointers.h"
#include "common/trash_can.h"
#include "editor/editor_commands.h"
#include "editor/editor_drag.h"
#include "editor/editor_records.h"
#include "editor/editor_state.h"
#include "events/event_data.h"
#include "pm/drag.h"

namespace {

constexpr ULONG DRAGGED_RECORD_ID = 99;

void DescribeDraggedRecord(HWND hWnd) {
    ditem = DRAGITEM{};
    ditem.hwndItem = hWnd;
    ditem.ulItemID = DRAGGED_RECORD_ID;
    ditem.hstrType = DrgAddStrHandle("Plain Text");
    ditem.hstrRMF = DrgAddStrHandle("<DRM_OBJECT,DRF_OWNERDISPLAY>");
    ditem.hstrContainerName = DrgAddStrHandle("Tavrel");
    ditem.hstrSourceName = DrgAddStrHandle("Tavrel");
    ditem.hstrTargetName = DrgAddStrHandle("Tavrel");
    ditem.cxOffset = 0;
    ditem.cyOffset = 0;
    ditem.fsControl = 0;
    // No operation is offered, so a window of another program that takes the
    // drop can do nothing with the record.
    ditem.fsSupportedOps = 0;
}

void ForgetDraggedRecordStrings() {
    for (HSTR hstr : {ditem.hstrType, ditem.hstrRMF, ditem.hstrContainerName, ditem.hstrSourceName,
                      ditem.hstrTargetName}) {
        DrgDeleteStrHandle(hstr);
    }
}

// The in-use emphasis a record of this event shows by itself: that of a
// program file without an icon, never that of a pickup.
ULONG OwnInUse(const USERRECORD& Record, BOOL WasPickedUp) {
    if (!(Record.RecordCore.flRecordAttr & CRA_INUSE)) {
        return 0;
    }
    if (!WasPickedUp) {
        return CRA_INUSE;
    }
    const SHORT Slot = SlotOfRecord(const_cast<PUSERRECORD>(&Record));
    const BOOL CommandProcessor = Slot >= 0 && EventData[Slot]->PathAndFile[0] == '*';
    return Record.RecordCore.hptrIcon == hPtrNoApp && !CommandProcessor ? CRA_INUSE : 0;
}

// The dragged record moves to follow EmphRecord (the end of the list when
// there is none), keeping none of its emphasis but its own in-use mark; a
// pending pickup of it ends.
void MoveDraggedRecord(HWND hWnd) {
    if (!pDropRecord || EmphRecord == pDropRecord) {
        return; // it already stands there
    }
    const HWND hWndCnr = EditorList(hWnd);
    PUSERRECORD pMoved = pDropRecord;
    pDropRecord = nullptr;
    const BOOL WasPickedUp = pMoved == PickupRecord;
    ForgetPickupOf(pMoved);
    pMoved->RecordCore.flRecordAttr = OwnInUse(DropRecord, WasPickedUp);
    MoveRecordAfter(hWndCnr, pMoved, EmphRecord);
    PostRedrawRecords(hWndCnr, CMA_TEXTCHANGED);
    SelectRecord(hWndCnr, pMoved);
    CurEventData = EVENTDATA{};
    DropRecord = USERRECORD{};
    DrgSendTransferMsg(pitem->hwndItem, DM_ENDCONVERSATION, MPFROMLONG(pitem->ulItemID),
                       MPFROMLONG(DMFL_TARGETSUCCESSFUL));
}

} // namespace

void StartRecordDrag(HWND hWnd, PCNRDRAGINIT pInit) {
    pCnrDragInit = pInit;
    pDropRecord = pInit ? reinterpret_cast<PUSERRECORD>(pInit->pRecord) : nullptr;
    if (!pDropRecord) {
        return;
    }
    DropRecord = *pDropRecord;
    DescribeDraggedRecord(hWnd);
    pdinfo = DrgAllocDraginfo(1);
    if (!pdinfo) {
        ForgetDraggedRecordStrings();
        return;
    }
    DraggingFromWithinContainer = TRUE;
    dimg = DRAGIMAGE{};
    dimg.cb = sizeof(DRAGIMAGE);
    dimg.cptl = 0;
    dimg.hImage = DropRecord.RecordCore.hptrIcon;
    dimg.fl = DRG_ICON;
    dimg.sizlStretch = SIZEL{0, 0};
    dimg.cxOffset = 0;
    dimg.cyOffset = 0;
    DrgSetDragitem(pdinfo, &ditem, sizeof(DRAGITEM), 0);
    DrgDrag(hWnd, pdinfo, &dimg, 1, VK_ENDDRAG, nullptr);
    DrgFreeDraginfo(pdinfo);
    pdinfo = nullptr;
    ForgetDraggedRecordStrings();
    DraggingFromWithinContainer = FALSE;
    // A drop has used the record or the drag ended elsewhere; either way
    // nothing may point at it any more.
    pDropRecord = nullptr;
}

MRESULT DragOverList(HWND, PCNRDRAGINFO pInfo) {
    if (DraggingFromWithinContainer) {
        return MRFROM2SHORT(DOR_DROP, DO_COPY);
    }
    return pInfo && OutsideDropFits(pInfo->pDragInfo) ? MRFROM2SHORT(DOR_DROP, DO_COPY)
                                                      : MRFROM2SHORT(DOR_NODROP, 0);
}

void DropOnList(HWND hWnd, PCNRDRAGINFO pInfo) {
    pdrag = pInfo;
    if (!pInfo) {
        return;
    }
    EmphRecord = reinterpret_cast<PUSERRECORD>(pInfo->pRecord);
    pitem = DrgQueryDragitemPtr(pInfo->pDragInfo, 0);
    if (!pitem) {
        return;
    }
    if (DraggingFromWithinContainer) {
        MoveDraggedRecord(hWnd);
    } else {
        DropOutsideFile(hWnd, pInfo->pDragInfo, EmphRecord);
    }
}

void DropOnTrashCan(void) {
    if (!pDropRecord || !hWndEditDlg) {
        return;
    }
    if (UserEditRecord == pDropRecord) {
        UserEditRecord = nullptr;
    }
    DeleteRecordAndEvent(EditorList(hWndEditDlg), pDropRecord);
    pDropRecord = nullptr;
    DropRecord = USERRECORD{};
    CurEventData = EVENTDATA{};
}
