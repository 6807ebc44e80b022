// The editor's commands, as WM_COMMAND brings them from the menus, the
// accelerators, Enter on the list and the closing of the window.
#pragma once

#include "events/event_container.h"
#include "pm/win.h"

// Carries out command 1401 to 1416 for the editor hWnd; any other id,
// 1412 (the Drop submenu itself) included, is ignored, and so is 1416
// (Import Autostart Entries) in the SHUTDOWN list. FromRecordMenu: the
// command was chosen in the record menu, whose Add starts from the event the
// menu was opened on; every other Add starts from a new, clean event.
void EditorCommand(HWND hWnd, USHORT Command, BOOL FromRecordMenu);

// Pickup and drop without the mouse.
void PickupEvent(HWND hWnd);  // 1411
void CancelPickup(void);      // 1413
void CopyPickedUp(HWND hWnd); // 1414
void MovePickedUp(HWND hWnd); // 1415
