// Direct manipulation: string handles, the description of what is dragged,
// and DrgDrag, which follows the pointer until the button that started the
// drag is released.
//
// DrgDrag runs a modal loop of its own on the calling thread. While it runs,
// messages of every window are dispatched as in any other loop (posted ones in
// the order posted, timers when nothing is posted), and the window under the
// pointer is asked with DM_DRAGOVER whether it takes the drop:
//   DM_DRAGOVER       mp1 PDRAGINFO, mp2 the pointer in that window's own
//                     coordinates (x, y as two SHORTs, origin at its bottom
//                     left). The answer is MRFROM2SHORT(DOR_*, DO_*).
//   DM_DRAGLEAVE      mp1 PDRAGINFO: the pointer left the window, or the drag
//                     ended over it without a drop (refused, or cancelled).
//   DM_DROP           mp1 PDRAGINFO, mp2 the pointer: the button was released
//                     over a window whose last answer was DOR_DROP. The drop is
//                     handled before DrgDrag returns.
//   DM_ENDCONVERSATION mp1 the item id, mp2 DMFL_TARGETSUCCESSFUL or
//                     DMFL_TARGETFAIL: sent by a target to the item's window
//                     through DrgSendTransferMsg when it is done with the item.
// The pointer position is also kept in xDrop/yDrop of the DRAGINFO, in the
// coordinates of the window it was last given to.
#pragma once

#include "pm/messages.h"
#include "pm/types.h"

using HSTR = LHANDLE;

struct DRAGITEM {
    HWND hwndItem; // the window that answers for the item
    ULONG ulItemID;
    HSTR hstrType;
    HSTR hstrRMF;
    HSTR hstrContainerName; // for a file: its folder, with the trailing separator
    HSTR hstrSourceName;    // for a file: its name
    HSTR hstrTargetName;
    SHORT cxOffset;
    SHORT cyOffset;
    USHORT fsControl;
    USHORT fsSupportedOps;
};
using PDRAGITEM = DRAGITEM*;

struct DRAGINFO {
    ULONG cbDraginfo;
    USHORT cbDragitem;
    USHORT usOperation;
    HWND hwndSource; // the window that called DrgDrag; none for a drag from another program
    SHORT xDrop;
    SHORT yDrop;
    USHORT cditem;
    USHORT usReserved;
};
using PDRAGINFO = DRAGINFO*;

struct DRAGIMAGE {
    USHORT cb;
    USHORT cptl;
    LHANDLE hImage; // with DRG_ICON: the pointer the drag shows
    SIZEL sizlStretch;
    ULONG fl;
    SHORT cxOffset;
    SHORT cyOffset;
};
using PDRAGIMAGE = DRAGIMAGE*;

inline constexpr ULONG DM_DROP = 0x032F;
inline constexpr ULONG DM_DRAGOVER = 0x032E;
inline constexpr ULONG DM_DRAGLEAVE = 0x032D;
inline constexpr ULONG DM_ENDCONVERSATION = 0x0334;

// Drag-over replies: the first SHORT of the answer ...
inline constexpr USHORT DOR_NODROP = 0x0000;
inline constexpr USHORT DOR_DROP = 0x0001;
inline constexpr USHORT DOR_NEVERDROP = 0x0002;
inline constexpr USHORT DOR_NODROPOP = 0x0003;
// ... and the operation, the second.
inline constexpr USHORT DO_COPY = 0x0010;
inline constexpr USHORT DO_MOVE = 0x0020;
inline constexpr USHORT DO_DEFAULT = 0xBFFE;

inline constexpr ULONG DMFL_TARGETSUCCESSFUL = 0x0001;
inline constexpr ULONG DMFL_TARGETFAIL = 0x0002;

inline constexpr ULONG DRG_ICON = 0x00000001;
inline constexpr ULONG DRG_BITMAP = 0x00000002;

// The button that ends a drag: the one that started it.
inline constexpr LONG VK_ENDDRAG = 0x2D;

// String handles live until the layer ends; the same text may get several.
HSTR DrgAddStrHandle(PCSZ psz);
BOOL DrgDeleteStrHandle(HSTR hstr);
// Copies at most cbBuffer - 1 bytes and a terminator; returns the bytes
// copied, 0 for an unknown handle or an empty text.
ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer);
ULONG DrgQueryStrNameLen(HSTR hstr);

// A DRAGINFO with room for cditem items (1 to 65535), cleared; none when
// memory runs short.
PDRAGINFO DrgAllocDraginfo(ULONG cditem);
BOOL DrgFreeDraginfo(PDRAGINFO pdinfo);
BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem);
PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG iItem);
BOOL DrgQueryDragitem(PDRAGINFO pdinfo, ULONG cbBuffer, PDRAGITEM pditem, ULONG iItem);
ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo);

// Runs the drag; returns the window that took the drop, or none.
HWND DrgDrag(HWND hwndSource, PDRAGINFO pdinfo, PDRAGIMAGE pdimg, ULONG cdimg, LONG vkTerminate,
             PVOID pRsvd);
MRESULT DrgSendTransferMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
