#include "common/trash_can.h"

#include "common/frame_controls.h"
#include "pm/drag.h"

BOOL DraggingFromWithinContainer = FALSE;
TRASHDROPFN pfnTrashDrop = nullptr;

MRESULT TrashCanDragOver(void) {
    return DraggingFromWithinContainer ? MRFROM2SHORT(DOR_DROP, DO_COPY)
                                       : MRFROM2SHORT(DOR_NODROP, 0);
}

void TrashCanDrop(void) {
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

MRESULT TrashPictureControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    if (Msg == DM_DRAGOVER) {
        return TrashCanDragOver();
    }
    if (Msg == DM_DROP) {
        TrashCanDrop();
        return MRFROMLONG(0);
    }
    return SubClassOrigProcTXT(hWnd, Msg, mp1, mp2);
}

void ResetTrashCanState(void) {
    DraggingFromWithinContainer = FALSE;
    pfnTrashDrop = nullptr;
}
