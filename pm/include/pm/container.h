// The container control (WC_CONTAINER) in details view: records, columns,
// emphasis, in-place editing and the notifications it sends its owner.
//
// The control is driven only by CM_ messages and reports only through
// WM_CONTROL to its owner: the low word of the first parameter is the
// container's id, the high word one of the CN_ codes below, and the second
// parameter the notification's data.
#pragma once

#include "pm/types.h"

// Container styles.
inline constexpr ULONG CCS_EXTENDSEL = 0x0001;
inline constexpr ULONG CCS_MULTIPLESEL = 0x0002;
inline constexpr ULONG CCS_SINGLESEL = 0x0004;
inline constexpr ULONG CCS_AUTOPOSITION = 0x0008;
inline constexpr ULONG CCS_VERIFYPOINTERS = 0x0010;
inline constexpr ULONG CCS_READONLY = 0x0020;
inline constexpr ULONG CCS_MINIRECORDCORE = 0x0040;

// The standard header of every container record. A program's record type
// begins with one of these and keeps its own fields right after it; the
// container allocates the whole record (CM_ALLOCRECORD).
struct RECORDCORE {
    ULONG cb; // the size of RECORDCORE
    ULONG flRecordAttr;
    POINTL ptlIcon;
    RECORDCORE* preccNextRecord; // links records allocated together; the container never
                                 // follows it after the insertion
    PSZ pszIcon;
    HPOINTER hptrIcon;
    HPOINTER hptrMiniIcon;
    LHANDLE hbmBitmap;
    LHANDLE hbmMiniBitmap;
    PVOID pTreeItemDesc;
    PSZ pszText;
    PSZ pszName;
    PSZ pszTree;
};
using PRECORDCORE = RECORDCORE*;

// One column of the details view. The column shows, for each record, the
// value found at offStruct bytes from the start of the record: an HPOINTER
// for CFA_BITMAPORICON, a PSZ for CFA_STRING.
struct FIELDINFO {
    ULONG cb;
    ULONG flData;
    ULONG flTitle;
    PVOID pTitleData; // the heading: a PSZ
    ULONG offStruct;
    PVOID pUserData;
    FIELDINFO* pNextFieldInfo;
    ULONG cxWidth; // 0: as wide as its widest content
};
using PFIELDINFO = FIELDINFO*;

struct FIELDINFOINSERT {
    ULONG cb;
    PFIELDINFO pFieldInfoOrder; // CMA_FIRST, CMA_END, or a column to insert after
    BOOL fInvalidateFieldInfo;
    ULONG cFieldInfoInsert;
};
using PFIELDINFOINSERT = FIELDINFOINSERT*;

struct CNRINFO {
    ULONG cb;
    PVOID pSortRecord;
    PFIELDINFO pFieldInfoLast;
    PFIELDINFO pFieldInfoObject;
    PSZ pszCnrTitle;
    ULONG flWindowAttr;
    POINTL ptlOrigin;
    ULONG cDelta;
    ULONG cRecords;
    SIZEL slBitmapOrIcon; // the size of every icon of the view; 0 x 0: 32 x 32
    SIZEL slTreeBitmapOrIcon;
    LHANDLE hbmExpanded;
    LHANDLE hbmCollapsed;
    HPOINTER hptrExpanded;
    HPOINTER hptrCollapsed;
    LONG cyLineSpacing;
    LONG cxTreeIndent;
    LONG cxTreeLine;
    ULONG cFields;
    LONG xVertSplitbar;
};
using PCNRINFO = CNRINFO*;

struct RECORDINSERT {
    ULONG cb;
    PRECORDCORE pRecordOrder; // CMA_FIRST, CMA_END (or none), or a record to insert after
    PRECORDCORE pRecordParent;
    ULONG fInvalidateRecord;
    ULONG zOrder;
    ULONG cRecordsInsert;
};
using PRECORDINSERT = RECORDINSERT*;

// An in-place edit: the request of CM_OPENEDIT and the data of CN_BEGINEDIT,
// CN_REALLOCPSZ and CN_ENDEDIT.
struct CNREDITDATA {
    ULONG cb;
    HWND hwndCnr;
    PRECORDCORE pRecord;
    PFIELDINFO pFieldInfo;
    PSZ* ppszText; // where the record keeps the edited text's pointer
    ULONG cbText;  // see CN_BEGINEDIT and CN_REALLOCPSZ
    ULONG id;      // CID_LEFTDVWND for a cell of the details view
};
using PCNREDITDATA = CNREDITDATA*;

struct NOTIFYRECORDENTER {
    HWND hwndCnr;
    ULONG fKey;          // TRUE: the Enter key; FALSE: a double click
    PRECORDCORE pRecord; // none on the empty part of the list
};
using PNOTIFYRECORDENTER = NOTIFYRECORDENTER*;

struct NOTIFYRECORDEMPHASIS {
    HWND hwndCnr;
    PRECORDCORE pRecord;
    ULONG fEmphasisMask; // the CRA_ bits that changed
};
using PNOTIFYRECORDEMPHASIS = NOTIFYRECORDEMPHASIS*;

// Direct manipulation. DRAGINFO belongs to the drag and drop services.
struct DRAGINFO;
struct CNRDRAGINIT {
    HWND hwndCnr;
    PRECORDCORE pRecord; // the record under the pointer, or none
    LONG x;              // the pointer, in the container's coordinates
    LONG y;
    LONG cx; // how far the pointer moved from the press
    LONG cy;
};
using PCNRDRAGINIT = CNRDRAGINIT*;

struct CNRDRAGINFO {
    DRAGINFO* pDragInfo;
    PRECORDCORE pRecord; // with ordered target emphasis: the record the drop line
                         // follows; CMA_FIRST for the place ahead of the first
                         // record, none when the list is empty
};
using PCNRDRAGINFO = CNRDRAGINFO*;

struct QUERYRECORDRECT {
    ULONG cb;
    PRECORDCORE pRecord;
    BOOL fRightSplitWindow;
    ULONG fsExtent; // CMA_TEXT, CMA_ICON or both: the whole row
};
using PQUERYRECORDRECT = QUERYRECORDRECT*;

// Record attributes (flRecordAttr) and emphasis.
inline constexpr ULONG CRA_SELECTED = 0x0001;
inline constexpr ULONG CRA_TARGET = 0x0002;
inline constexpr ULONG CRA_CURSORED = 0x0004;
inline constexpr ULONG CRA_INUSE = 0x0008;
inline constexpr ULONG CRA_FILTERED = 0x0010;
inline constexpr ULONG CRA_DROPONABLE = 0x0020;
inline constexpr ULONG CRA_RECORDREADONLY = 0x0040;
inline constexpr ULONG CRA_SOURCE = 0x4000;

// Window attributes (CNRINFO.flWindowAttr).
inline constexpr ULONG CV_TEXT = 0x00000001;
inline constexpr ULONG CV_NAME = 0x00000002;
inline constexpr ULONG CV_ICON = 0x00000004;
inline constexpr ULONG CV_DETAIL = 0x00000008;
inline constexpr ULONG CV_MINI = 0x00000020;
inline constexpr ULONG CA_CONTAINERTITLE = 0x00000200;
inline constexpr ULONG CA_TITLESEPARATOR = 0x00000400;
inline constexpr ULONG CA_OWNERDRAW = 0x00002000;
inline constexpr ULONG CA_DETAILSVIEWTITLES = 0x00008000;
inline constexpr ULONG CA_ORDEREDTARGETEMPH = 0x00010000;
inline constexpr ULONG CA_DRAWBITMAP = 0x00020000;
inline constexpr ULONG CA_DRAWICON = 0x00040000;

// Column data and heading attributes (FIELDINFO.flData, flTitle).
inline constexpr ULONG CFA_LEFT = 0x00000001;
inline constexpr ULONG CFA_RIGHT = 0x00000002;
inline constexpr ULONG CFA_CENTER = 0x00000004;
inline constexpr ULONG CFA_TOP = 0x00000008;
inline constexpr ULONG CFA_VCENTER = 0x00000010;
inline constexpr ULONG CFA_BOTTOM = 0x00000020;
inline constexpr ULONG CFA_INVISIBLE = 0x00000040;
inline constexpr ULONG CFA_BITMAPORICON = 0x00000100;
inline constexpr ULONG CFA_SEPARATOR = 0x00000200;
inline constexpr ULONG CFA_HORZSEPARATOR = 0x00000400;
inline constexpr ULONG CFA_STRING = 0x00000800;
inline constexpr ULONG CFA_FIREADONLY = 0x00008000;
inline constexpr ULONG CFA_FITITLEREADONLY = 0x00010000;

// Placement and search values (CMA_). Each message reads only its own group.
inline constexpr ULONG CMA_TOP = 0x0001; // RECORDINSERT.zOrder
inline constexpr ULONG CMA_BOTTOM = 0x0002;
inline constexpr ULONG CMA_FIRST = 0x0010; // which record or column
inline constexpr ULONG CMA_LAST = 0x0020;
inline constexpr ULONG CMA_END = 0x0040;
inline constexpr ULONG CMA_PREV = 0x0080;
inline constexpr ULONG CMA_NEXT = 0x0100;
inline constexpr ULONG CMA_ITEMORDER = 0x0001; // CM_QUERYRECORD search order
inline constexpr ULONG CMA_ZORDER = 0x0008;
inline constexpr ULONG CMA_FREE = 0x0001; // CM_REMOVERECORD
inline constexpr ULONG CMA_INVALIDATE = 0x0002;
inline constexpr ULONG CMA_ERASE = 0x0010; // CM_INVALIDATERECORD
inline constexpr ULONG CMA_REPOSITION = 0x0020;
inline constexpr ULONG CMA_NOREPOSITION = 0x0040;
inline constexpr ULONG CMA_TEXTCHANGED = 0x0080;
inline constexpr ULONG CMA_VERTICAL = 0x0001; // CM_SCROLLWINDOW
inline constexpr ULONG CMA_HORIZONTAL = 0x0002;
inline constexpr ULONG CMA_ICON = 0x0001; // QUERYRECORDRECT.fsExtent
inline constexpr ULONG CMA_TEXT = 0x0002;
inline constexpr ULONG CMA_FLWINDOWATTR = 0x0001; // CM_SETCNRINFO: the fields to take
inline constexpr ULONG CMA_SLBITMAPORICON = 0x0002;
inline constexpr ULONG CMA_CNRTITLE = 0x0004;
inline constexpr ULONG CMA_LINESPACING = 0x0008;
inline constexpr ULONG CMA_PFIELDINFOLAST = 0x0010;

// Windows of the container that an in-place edit names (CNREDITDATA.id).
inline constexpr ULONG CID_LEFTDVWND = 0x7FF7;
inline constexpr ULONG CID_RIGHTDVWND = 0x7FF8;
inline constexpr ULONG CID_CNRTITLEWND = 0x7FF9;
inline constexpr ULONG CID_LEFTCOLTITLEWND = 0x7FFA;

// Messages to the container. Parameters and results:
//   CM_ALLOCRECORD      extra bytes per record, count -> the first of a chain of
//                       zero-filled records linked by preccNextRecord (cb set), or
//                       none for a count of 0 or when memory is short
//   CM_FREERECORD       array of records, count -> TRUE; only records not inserted
//   CM_INSERTRECORD     first record of a chain, RECORDINSERT -> records in the
//                       container, 0 on error (the chain is then not inserted)
//   CM_REMOVERECORD     array of records, (count, CMA_FREE | CMA_INVALIDATE) ->
//                       records left, -1 on error; without CMA_FREE a removed record
//                       stays allocated for a later insertion; count 0 removes all
//   CM_QUERYRECORD      record, (CMA_FIRST/LAST/NEXT/PREV, CMA_ITEMORDER) -> record
//                       or none (also for a record that is not in the container)
//   CM_QUERYRECORDEMPHASIS  CMA_FIRST or a record to search after, CRA_ mask ->
//                       the next record in list order having every bit of the mask
//   CM_SETRECORDEMPHASIS    record, (TRUE or FALSE, CRA_ mask) -> TRUE on success;
//                       with single selection a record that becomes selected
//                       deselects the other; one record at most is cursored
//   CM_INVALIDATERECORD array of records or none for all, (count, CMA_ flags)
//   CM_QUERYRECORDRECT  RECTL to fill, QUERYRECORDRECT -> TRUE; the rectangle of
//                       the record's row in window coordinates
//   CM_ALLOCDETAILFIELDINFO count -> chain of zero-filled columns (cb set) linked by
//                       pNextFieldInfo, or none
//   CM_INSERTDETAILFIELDINFO first column of a chain, FIELDINFOINSERT -> columns
//                       in the container, 0 on error
//   CM_QUERYDETAILFIELDINFO column, CMA_FIRST/LAST/NEXT/PREV -> column or none
//   CM_INVALIDATEDETAILFIELDINFO -> TRUE: headings or widths changed
//   CM_SETCNRINFO       CNRINFO, CMA_ flags of the fields to take -> TRUE
//   CM_QUERYCNRINFO     CNRINFO to fill, its size -> bytes filled
//   CM_SCROLLWINDOW     CMA_VERTICAL or CMA_HORIZONTAL, pels (negative: back)
//   CM_OPENEDIT         CNREDITDATA -> TRUE when an editor opened on a text cell
//   CM_CLOSEEDIT        -> TRUE; ends an open edit, keeping its text
inline constexpr ULONG CM_ALLOCDETAILFIELDINFO = 0x0330;
inline constexpr ULONG CM_ALLOCRECORD = 0x0331;
inline constexpr ULONG CM_FREERECORD = 0x0332;
inline constexpr ULONG CM_INSERTDETAILFIELDINFO = 0x0333;
inline constexpr ULONG CM_INSERTRECORD = 0x0334;
inline constexpr ULONG CM_INVALIDATEDETAILFIELDINFO = 0x0335;
inline constexpr ULONG CM_INVALIDATERECORD = 0x0336;
inline constexpr ULONG CM_OPENEDIT = 0x0337;
inline constexpr ULONG CM_CLOSEEDIT = 0x0338;
inline constexpr ULONG CM_QUERYCNRINFO = 0x0339;
inline constexpr ULONG CM_QUERYDETAILFIELDINFO = 0x033A;
inline constexpr ULONG CM_QUERYRECORD = 0x033B;
inline constexpr ULONG CM_QUERYRECORDEMPHASIS = 0x033C;
inline constexpr ULONG CM_QUERYRECORDRECT = 0x033D;
inline constexpr ULONG CM_REMOVERECORD = 0x033E;
inline constexpr ULONG CM_SCROLLWINDOW = 0x033F;
inline constexpr ULONG CM_SETCNRINFO = 0x0340;
inline constexpr ULONG CM_SETRECORDEMPHASIS = 0x0341;

// Notification codes (WM_CONTROL, high word of the first parameter), with the
// data that comes as the second parameter:
//   CN_ENTER        NOTIFYRECORDENTER: the Enter key or a double click
//   CN_CONTEXTMENU  the record under the pointer (the cursored record for the
//                   keyboard's menu key), or none
//   CN_EMPHASIS     NOTIFYRECORDEMPHASIS: a record's emphasis changed
//   CN_BEGINEDIT    CNREDITDATA: an in-place editor opened. cbText is 0; the
//                   owner may set it to the room its memory has for the text,
//                   terminator included, and typing then stops there
//   CN_REALLOCPSZ   CNREDITDATA: the edit ended with a changed text of cbText
//                   bytes (terminator included). The owner makes room at
//                   *ppszText and answers TRUE, or lowers cbText to the room it
//                   has; the container then copies at most cbText - 1 bytes and
//                   the terminator. FALSE keeps the old text
//   CN_ENDEDIT      CNREDITDATA: the editor closed (kept or cancelled)
//   CN_INITDRAG     CNRDRAGINIT: the pointer was dragged from the list
//   CN_DRAGAFTER    CNRDRAGINFO: a drag over the list (ordered target emphasis);
//                   the answer is the drag-over reply
//   CN_DRAGLEAVE    CNRDRAGINFO: the drag left the list
//   CN_DROP         CNRDRAGINFO: a drop on the list
//   CN_SETFOCUS, CN_KILLFOCUS   none
inline constexpr USHORT CN_DRAGAFTER = 101;
inline constexpr USHORT CN_DRAGLEAVE = 102;
inline constexpr USHORT CN_DRAGOVER = 103;
inline constexpr USHORT CN_DROP = 104;
inline constexpr USHORT CN_ENTER = 106;
inline constexpr USHORT CN_INITDRAG = 107;
inline constexpr USHORT CN_EMPHASIS = 108;
inline constexpr USHORT CN_KILLFOCUS = 109;
inline constexpr USHORT CN_SCROLL = 110;
inline constexpr USHORT CN_SETFOCUS = 112;
inline constexpr USHORT CN_REALLOCPSZ = 113;
inline constexpr USHORT CN_BEGINEDIT = 115;
inline constexpr USHORT CN_ENDEDIT = 116;
inline constexpr USHORT CN_CONTEXTMENU = 117;

// CMA_FIRST, CMA_END and the other placement values stand where a record or
// column pointer is expected.
inline PRECORDCORE RecordOrder(ULONG cma) {
    return reinterpret_cast<PRECORDCORE>(static_cast<std::uintptr_t>(cma));
}
inline PFIELDINFO FieldOrder(ULONG cma) {
    return reinterpret_cast<PFIELDINFO>(static_cast<std::uintptr_t>(cma));
}
