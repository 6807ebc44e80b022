/*
 * Builds the details list from the event table and later reads the list's order back.
 * InitEventContainer sets the view, asks the container for a linked chain of records, has
 * FillEventRecord point each at its event, and inserts the chain before it adds the columns. The
 * table must already be loaded and the shared icon handles set, because a record copies the
 * handles as they are at that moment. ContainerTitles goes the other way and asks the container
 * for one record after another, so a changed order reaches the caller without touching the table.
 */
#include "events/event_container.h"

#include "common/icon_pointers.h"
#include "events/preferences.h"
#include "resources/tavrel_ids.h"

#include <cstddef>

namespace {

// SetColumn stores just the addresses of these arrays, so they need static storage to outlast
// InitEventContainer.
char HeadingIcon[] = "Icon";
char HeadingTitle[] = "Title";
char HeadingStartProt[] = "Start Protocol";
char HeadingEnabled[] = "Enabled";

constexpr ULONG TitleAttributes = CFA_FITITLEREADONLY | CFA_BOTTOM | CFA_LEFT;
// Alignment is left out, as each column adds its own. The read-only flag is here and not on the
// Title column, whose text can be edited in place.
constexpr ULONG IconColumn = CFA_BITMAPORICON | CFA_SEPARATOR | CFA_HORZSEPARATOR | CFA_FIREADONLY;

void ShowAllocationError(PCSZ Text) {
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, Text, "ERROR", 0, MB_OK | MB_ICONEXCLAMATION);
}

// Offset is where the column's value lies, counted from the start of a record. A width of 0 lets
// the container size the column to its contents. The link to the next column is left untouched,
// since the caller still follows it.
void SetColumn(PFIELDINFO pField, ULONG flData, char* Heading, ULONG Offset) {
    pField->flData = flData;
    pField->flTitle = TitleAttributes;
    pField->pTitleData = Heading;
    pField->offStruct = Offset;
    pField->cxWidth = 0;
}

} // namespace

void FillEventRecord(PUSERRECORD pRecord, PEVENTDATA pEvent) {
    pRecord->RecordCore.cb = sizeof(RECORDCORE);
    // Cleared first, so that a refill drops in-use emphasis left by a former program that had no
    // icon.
    pRecord->RecordCore.flRecordAttr = 0;
    BOOL NoIconFound = FALSE;
    const HPOINTER Icon = EventIcon(pEvent->PathAndFile, pEvent->ProgCat, &NoIconFound);
    // A "*" event whose category has no icon keeps the icon it shows.
    if (Icon != NULLHANDLE || pEvent->PathAndFile[0] != '*') {
        // For an ordinary program a null handle is stored too, or a refilled record would go on
        // showing the former program's icon.
        pRecord->RecordCore.hptrIcon = Icon;
    }
    if (NoIconFound) {
        pRecord->RecordCore.flRecordAttr = CRA_INUSE;
    }
    // Only the address is kept, so the record must be removed or refilled before its event is
    // freed.
    pRecord->Description = pEvent->Description;
    pRecord->StartProt = pEvent->ItemStart == ITEMSTART_WAIT ? hPtrWait : hPtrClock;
    pRecord->EnabledEvents = pEvent->EnabledEvent == 0 ? hPtrEnabledEvent : NULLHANDLE;
}

void InitEventContainer(HWND hWnd) {
    const HWND hWndCnr = WinWindowFromID(hWnd, ID_EVENT_CONTAINER);

    CNRINFO CnrInfo{};
    CnrInfo.cb = sizeof(CNRINFO);
    CnrInfo.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES | CA_ORDEREDTARGETEMPH | CA_DRAWICON;
    const LONG IconSize = PrefData.IconSize == 0 ? 32 : 16;
    CnrInfo.slBitmapOrIcon = SIZEL{IconSize, IconSize};
    CnrInfo.cFields = 4;
    WinSendMsg(hWndCnr, CM_SETCNRINFO, MPFROMP(&CnrInfo),
               MPFROMLONG(CMA_FLWINDOWATTR | CMA_SLBITMAPORICON));

    // All records in one request and one insertion, so that the list is laid
    // out and drawn once.
    const USHORT Count = TotalEvents > 0 ? static_cast<USHORT>(TotalEvents) : 0;
    auto pFirst = static_cast<PUSERRECORD>(PVOIDFROMMR(
        WinSendMsg(hWndCnr, CM_ALLOCRECORD, MPFROMLONG(USERRECORD_EXTRA), MPFROMSHORT(Count))));
    if (pFirst) {
        PUSERRECORD pRecord = pFirst;
        // Record and slot advance together, even past an empty slot. With three events, slots 0 to
        // 2 fill the chain's three records.
        for (USHORT Slot = 0; Slot < Count && Slot < MAX_EVENTS && pRecord; ++Slot) {
            if (EventData[Slot]) {
                FillEventRecord(pRecord, EventData[Slot]);
            }
            pRecord = reinterpret_cast<PUSERRECORD>(pRecord->RecordCore.preccNextRecord);
        }
        RECORDINSERT RecordInsert{};
        RecordInsert.cb = sizeof(RECORDINSERT);
        RecordInsert.pRecordOrder = RecordOrder(CMA_END);
        RecordInsert.pRecordParent = nullptr;
        RecordInsert.fInvalidateRecord = TRUE;
        RecordInsert.zOrder = CMA_TOP;
        RecordInsert.cRecordsInsert = Count;
        WinSendMsg(hWndCnr, CM_INSERTRECORD, MPFROMP(pFirst), MPFROMP(&RecordInsert));
    } else if (TotalEvents != 0) {
        // An empty list may get no records, which is no error; the columns are still set up.
        ShowAllocationError("Events Container Data Memory allocation error!");
    }

    auto pFieldInfo = static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(hWndCnr, CM_ALLOCDETAILFIELDINFO, MPFROMSHORT(4), MPVOID)));
    if (!pFieldInfo) {
        ShowAllocationError("Events Container Field Memory allocation error!");
        return;
    }
    PFIELDINFO pField = pFieldInfo;
    // An offset within RECORDCORE serves here because RecordCore is the first member of
    // USERRECORD.
    SetColumn(pField, IconColumn | CFA_LEFT, HeadingIcon, offsetof(RECORDCORE, hptrIcon));
    pField = pField->pNextFieldInfo;
    SetColumn(pField, CFA_STRING | CFA_SEPARATOR | CFA_HORZSEPARATOR | CFA_LEFT, HeadingTitle,
              offsetof(USERRECORD, Description));
    pField = pField->pNextFieldInfo;
    SetColumn(pField, IconColumn | CFA_CENTER, HeadingStartProt, offsetof(USERRECORD, StartProt));
    pField = pField->pNextFieldInfo;
    SetColumn(pField, IconColumn | CFA_CENTER, HeadingEnabled, offsetof(USERRECORD, EnabledEvents));

    FIELDINFOINSERT FieldInfoInsert{};
    FieldInfoInsert.cb = sizeof(FIELDINFOINSERT);
    FieldInfoInsert.pFieldInfoOrder = FieldOrder(CMA_FIRST);
    FieldInfoInsert.cFieldInfoInsert = 4;
    FieldInfoInsert.fInvalidateFieldInfo = TRUE;
    WinSendMsg(hWndCnr, CM_INSERTDETAILFIELDINFO, MPFROMP(pFieldInfo), MPFROMP(&FieldInfoInsert));

    auto pFirstRecord = static_cast<PRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(hWndCnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    // Null when the list is empty, which leaves nothing to select.
    if (pFirstRecord) {
        WinSendMsg(hWndCnr, CM_SETRECORDEMPHASIS, MPFROMP(pFirstRecord),
                   MPFROM2SHORT(TRUE, CRA_SELECTED | CRA_CURSORED));
    }
}

NextTitleFn ContainerTitles(HWND hWnd) {
    const HWND hWndCnr = WinWindowFromID(hWnd, ID_EVENT_CONTAINER);
    PRECORDCORE pLast = nullptr;
    bool Started = false;
    // The closure carries its place between calls, so records must not be removed during a walk.
    // Two records give two titles, then nullptr on every further call.
    return [hWndCnr, pLast, Started]() mutable -> PCSZ {
        if (Started && !pLast) {
            return nullptr; // the walk has ended
        }
        pLast = static_cast<PRECORDCORE>(
            PVOIDFROMMR(WinSendMsg(hWndCnr, CM_QUERYRECORD, MPFROMP(pLast),
                                   MPFROM2SHORT(Started ? CMA_NEXT : CMA_FIRST, CMA_ITEMORDER))));
        Started = true;
        return pLast ? reinterpret_cast<PUSERRECORD>(pLast)->Description : nullptr;
    };
}
