// The container's window procedure: each CM_ message goes to the part of
// the control that owns it; input goes to container_input.cpp.
#include "controls/container_state.h"
#include "controls/procs.h"
#include "core/state.h"
#include "pm/drag.h"
#include "pm/win.h"

#include <algorithm>
#include <cstring>

namespace pm::controls {

// The state is made on first use and owned by the window. The cast is unchecked and every control
// class keeps its state in the same member, so w must be a container.
ContainerState& containerState(pm::core::Window& w) {
    if (!w.control) {
        w.control = std::make_unique<ContainerState>();
    }
    return static_cast<ContainerState&>(*w.control);
}

// The class is tested before containerState is called; otherwise a button's state would be cast to
// the wrong type, or an empty window of another class would be given container state. The window
// keeps ownership of the result.
ContainerState* findContainerState(HWND hwnd) {
    pm::core::Window* w = pm::core::rawWindow(hwnd);
    if (!w || w->cls != WC_CONTAINER) {
        return nullptr;
    }
    return &containerState(*w);
}

namespace {

// Copies only the members whose CMA_ bit is set in which, so the caller may leave the rest of info
// unfilled. The title is kept as a pointer, not as a copy of its text, so the caller's string has
// to outlive its use here.
MRESULT setCnrInfo(pm::core::Window& w, const CNRINFO* info, ULONG which) {
    if (!info) {
        return MRFROMLONG(FALSE);
    }
    ContainerState& st = containerState(w);
    if (which & CMA_FLWINDOWATTR) {
        st.info.flWindowAttr = info->flWindowAttr;
    }
    if (which & CMA_SLBITMAPORICON) {
        st.info.slBitmapOrIcon = info->slBitmapOrIcon;
    }
    if (which & CMA_CNRTITLE) {
        st.info.pszCnrTitle = info->pszCnrTitle;
    }
    if (which & CMA_LINESPACING) {
        st.info.cyLineSpacing = info->cyLineSpacing;
    }
    if (which & CMA_PFIELDINFOLAST) {
        st.info.pFieldInfoLast = info->pFieldInfoLast;
    }
    invalidateLayout(w);
    repaint(w);
    return MRFROMLONG(TRUE);
}

MRESULT queryCnrInfo(pm::core::Window& w, CNRINFO* out, ULONG cb) {
    if (!out) {
        return MRFROMLONG(0);
    }
    ContainerState& st = containerState(w);
    // Set before the copy, so the caller gets a valid size even if CM_SETCNRINFO never came. A
    // caller passing a smaller cb gets just that many leading bytes, and the reply tells how many
    // were written: with cb 8 it is 8.
    st.info.cb = sizeof(CNRINFO);
    const ULONG n = std::min<ULONG>(cb, sizeof(CNRINFO));
    std::memcpy(out, &st.info, n);
    return MRFROMLONG(n);
}

MRESULT invalidateRecords(pm::core::Window& w) {
    // Texts and icons are read from the records whenever they are drawn;
    // what may have changed is their size, so the layout is made anew.
    invalidateLayout(w);
    repaint(w);
    return MRFROMLONG(TRUE);
}

MRESULT queryRecordRect(pm::core::Window& w, RECTL* out, const QUERYRECORDRECT* q) {
    if (!out || !q) {
        return MRFROMLONG(FALSE);
    }
    return MRFROMLONG(recordRect(w, q->pRecord, *out) ? TRUE : FALSE);
}

} // namespace

MRESULT containerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // w and st below refer into the object behind keep, so it must stay in scope until the message
    // is done.
    pm::core::WindowPtr keep = pm::core::window(hwnd);
    if (!keep) {
        return nullptr;
    }
    pm::core::Window& w = *keep;
    // Handlers given only st work on the records and columns alone; those that may need to repaint
    // or notify the owner take w.
    ContainerState& st = containerState(w);
    switch (msg) {
    case CM_SETCNRINFO:
        return setCnrInfo(w, static_cast<const CNRINFO*>(mp1), LONGFROMMP(mp2));
    case CM_QUERYCNRINFO:
        return queryCnrInfo(w, static_cast<CNRINFO*>(mp1), SHORT1FROMMP(mp2));
    case CM_ALLOCRECORD:
        return allocRecords(st, LONGFROMMP(mp1), SHORT1FROMMP(mp2));
    case CM_FREERECORD:
        return freeRecords(st, static_cast<PRECORDCORE*>(mp1), SHORT1FROMMP(mp2));
    case CM_INSERTRECORD:
        return insertRecords(w, static_cast<PRECORDCORE>(mp1),
                             static_cast<const RECORDINSERT*>(mp2));
    case CM_REMOVERECORD:
        return removeRecords(w, static_cast<PRECORDCORE*>(mp1), SHORT1FROMMP(mp2),
                             SHORT2FROMMP(mp2));
    case CM_QUERYRECORD:
        return queryRecord(st, static_cast<PRECORDCORE>(mp1), SHORT1FROMMP(mp2));
    case CM_QUERYRECORDEMPHASIS:
        return queryEmphasis(st, static_cast<PRECORDCORE>(mp1), SHORT1FROMMP(mp2));
    // The low half of mp2 says whether to set or clear, the high half which emphasis is meant.
    case CM_SETRECORDEMPHASIS:
        return MRFROMLONG(
            setEmphasis(w, static_cast<PRECORDCORE>(mp1), SHORT1FROMMP(mp2) != 0, SHORT2FROMMP(mp2))
                ? TRUE
                : FALSE);
    // Whichever records or columns the message names, the whole layout is dropped.
    case CM_INVALIDATERECORD:
    case CM_INVALIDATEDETAILFIELDINFO:
        return invalidateRecords(w);
    case CM_QUERYRECORDRECT:
        return queryRecordRect(w, static_cast<RECTL*>(mp1),
                               static_cast<const QUERYRECORDRECT*>(mp2));
    case CM_ALLOCDETAILFIELDINFO:
        return allocFields(st, SHORT1FROMMP(mp1));
    case CM_INSERTDETAILFIELDINFO:
        return insertFields(w, static_cast<PFIELDINFO>(mp1),
                            static_cast<const FIELDINFOINSERT*>(mp2));
    case CM_QUERYDETAILFIELDINFO:
        return queryField(st, static_cast<PFIELDINFO>(mp1), SHORT1FROMMP(mp2));
    // The amount is signed: the cast lets -16, say, scroll backwards instead of counting as a huge
    // unsigned distance.
    case CM_SCROLLWINDOW:
        scrollBy(w, SHORT1FROMMP(mp1), static_cast<LONG>(LONGFROMMP(mp2)));
        return MRFROMLONG(TRUE);
    // A null request is answered with FALSE before it can be dereferenced; openEdit also refuses
    // read-only cells and records that are not in the list.
    case CM_OPENEDIT:
        return MRFROMLONG(mp1 && openEdit(w, *static_cast<const CNREDITDATA*>(mp1)) ? TRUE : FALSE);
    // Ends the edit as Enter does, storing a changed text. With no edit open closeEdit returns at
    // once, and the reply is still TRUE.
    case CM_CLOSEEDIT:
        closeEdit(w, true);
        return MRFROMLONG(TRUE);
    case WM_QUERYDLGCODE:
        // Outside an in-place edit the list takes no text: plain letters
        // are the dialog's mnemonics.
        return MRFROMLONG(st.edit.open ? DLGC_ENTRYFIELD : 0);
    // The edit is closed before the owner hears of the focus change, so CN_ENDEDIT reaches it
    // ahead of CN_KILLFOCUS.
    case WM_SETFOCUS: {
        const bool gaining = LONGFROMMP(mp2) != FALSE;
        if (!gaining && st.edit.open) {
            closeEdit(w, true); // leaving the list ends an edit, keeping its text
        }
        repaint(w);
        notifyOwner(w, gaining ? CN_SETFOCUS : CN_KILLFOCUS, nullptr);
        return nullptr;
    }
    case WM_SIZE:
        invalidateLayout(w);
        repaint(w);
        return nullptr;
    // Once open is false, a later closeEdit does nothing: neither CN_REALLOCPSZ nor CN_ENDEDIT is
    // sent, and the text typed so far is dropped.
    case WM_DESTROY:
        // The owner is going away as well; the edit ends without a word.
        st.edit.open = false;
        return nullptr;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1CLICK:
    case WM_BUTTON1DBLCLK:
    case WM_CONTEXTMENU:
    case WM_BEGINDRAG:
    case WM_CHAR:
        return containerInput(w, msg, mp1, mp2);
    case DM_DRAGOVER:
    case DM_DRAGLEAVE:
    case DM_DROP:
        return containerDrag(w, msg, mp1, mp2);
    // Only the drag scroll timer belongs to the list; other timer ids go on to the default
    // procedure. dragScrollTick stops the timer itself once it finds the drag gone.
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == kDragScrollTimer) {
            dragScrollTick(w);
            return nullptr;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm::controls
