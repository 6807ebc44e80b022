// The trash can: a sunken static onto which a record dragged out of the list
// editor is dropped to delete it, with the picture that lies on it. It is the
// one static that takes drags, by a window procedure of its own. The deletion
// is the editor's, which hands it in while it is open, so that the can knows
// nothing of lists or events.
#pragma once

#include "pm/win.h"

// TRUE while a drag that started in the editor's list is under way: the list
// and the trash can tell the editor's own drags from all others by it.
extern BOOL DraggingFromWithinContainer;

// What a drop on the trash can does; none while no editor is open.
using TRASHDROPFN = void (*)(void);
extern TRASHDROPFN pfnTrashDrop;

// Makes the static hWndCan the trash can, framed as a sunken static, and the
// static hWndPicture that lies on it a part of it: a drag over the picture
// is a drag over the can.
void MakeTrashCan(HWND hWndCan, HWND hWndPicture);

// The trash can's window procedure. DM_DRAGOVER: the editor's own drags are
// taken, every other is refused. DM_DROP: during a drag of the editor's own
// the drag ends here and the editor deletes the dragged record; at any other
// time nothing happens. Everything else is the sunken static's.
MRESULT TrashCanControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);

// No drag under way, no trash can and no editor to hand drops to. For tests.
void ResetTrashCanState(void);
