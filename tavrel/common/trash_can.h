// The trash can: a static of the sunken kind onto which a record dragged out
// of the list editor is dropped to delete it. The static answers the drag
// itself (IndentControl); the deletion is the editor's, which hands it in
// while it is open, so that these helpers know nothing of lists or events.
#pragma once

#include "pm/win.h"

// TRUE while a drag that started in the editor's list is under way: the list
// and the trash can tell the editor's own drags from all others by it.
extern BOOL DraggingFromWithinContainer;

// What a drop on the trash can does; none while no editor is open.
using TRASHDROPFN = void (*)(void);
extern TRASHDROPFN pfnTrashDrop;

// DM_DRAGOVER: the editor's own drags are taken, every other is refused.
MRESULT TrashCanDragOver(void);
// DM_DROP: during a drag of the editor's own the drag ends here and the
// editor deletes the dragged record; at any other time nothing happens.
void TrashCanDrop(void);

// The window procedure of the trash can's picture (a static icon inside the
// trash can, above it): it takes drags as the trash can does, so that a
// record dropped on the picture is deleted as well; everything else goes to
// the static's own procedure (SubClassOrigProcTXT, the same for all statics).
MRESULT TrashPictureControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);

// No drag under way and no editor to hand drops to. For tests.
void ResetTrashCanState(void);
