#include "common/trash_can.h"

#include "common/frame_controls.h"
#include "common/subclassing.h"
#include "pm/drag.h"

BOOL DraggingFromWithinContainer = FALSE;
TRASHDROPFN pfnTrashDrop = nullptr;

namespace {

HWND hWndTrashCan = NULLHANDLE;

MRESULT DragOver(void) {
    return DraggingFromWithinContainer ? MRFROM2SHORT(DOR_DROP, DO_COPY)
                                       : MRFROM2SHORT(DOR_NODROP, 0);
}

void Drop(void) {
    if (!DraggingFromWithinContainer) {
        return;
    }
    // The drag is over for the list as well: whatever DrgDrag still
    // dispatches before it returns is no longer the editor's own drag.
    DraggingFromWithinContainer = FALSE;
    if (pfnTrashDrop) {
        pfnTrashDrop();
    }
}

// The picture takes no drag of its own: it lies on the can, so the can
// answers what is dragged over it.
MRESULT TrashPictureControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    if ((Msg == DM_DRAGOVER || Msg == DM_DROP) && hWndTrashCan) {
        return WinSendMsg(hWndTrashCan, Msg, mp1, mp2);
    }
    return CallOwnProc(hWnd, Msg, mp1, mp2);
}

} // namespace

void MakeTrashCan(HWND hWndCan, HWND hWndPicture) {
    hWndTrashCan = hWndCan;
    Subclass(hWndCan, TrashCanControl);
    Subclass(hWndPicture, TrashPictureControl);
}

MRESULT TrashCanControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    switch (Msg) {
    case DM_DRAGOVER:
        return DragOver();
    case DM_DROP:
        Drop();
        return MRFROMLONG(0);
    case WM_DESTROY:
        if (hWnd == hWndTrashCan) {
            hWndTrashCan = NULLHANDLE;
        }
        return IndentControl(hWnd, Msg, mp1, mp2);
    default:
        return IndentControl(hWnd, Msg, mp1, mp2);
    }
}

void ResetTrashCanState(void) {
    DraggingFromWithinContainer = FALSE;
    pfnTrashDrop = nullptr;
    hWndTrashCan = NULLHANDLE;
}
