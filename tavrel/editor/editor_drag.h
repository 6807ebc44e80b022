// Drag and drop in the list editor: a record dragged within the list moves to
// the drop line, a record dropped on the trash can is deleted, and a program
// file or a desktop launcher dragged in from another program becomes a new
// event where it is dropped.
#pragma once

#include "events/event_container.h"
#include "pm/container.h"
#include "pm/drag.h"
#include "pm/win.h"

// Posted to the editor after a drop it refused with a reason the user should
// read (a launcher it cannot make an event of, a file without a program
// extension that may not be executed); the text is in DropRefusal.
inline constexpr ULONG WM_TELLDROPREFUSAL = WM_USER + 4;

// CN_INITDRAG: runs the drag of the record under the pointer until the
// button is released. Drops on the list and the trash can are handled
// before it returns.
void StartRecordDrag(HWND hWnd, PCNRDRAGINIT pInit);
// CN_DRAGAFTER: the drag-over reply.
MRESULT DragOverList(HWND hWnd, PCNRDRAGINFO pInfo);
// CN_DROP.
void DropOnList(HWND hWnd, PCNRDRAGINFO pInfo);
// A drop of the editor's own drag on the trash can (handed in through
// pfnTrashDrop while the editor is open).
void DropOnTrashCan(void);

// The drop of a file from outside (file_drop.cpp): TRUE when the drag
// carries exactly one file that could become an event and the list has room;
// source_dir and source_fn then hold its folder and name.
BOOL OutsideDropFits(PDRAGINFO pInfo);
// Makes the event of the dropped file after pAfter (a record or a placement;
// none: at the end) and answers the item's source.
void DropOutsideFile(HWND hWnd, PDRAGINFO pInfo, PUSERRECORD pAfter);
