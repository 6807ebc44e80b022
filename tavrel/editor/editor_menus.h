// The editor's two pop-up menus: the record menu 1300 and the list menu
// 1400, with the Pickup and Drop items that follow a pending pickup.
#pragma once

#include "events/event_container.h"
#include "pm/win.h"

// Loads both menus into hWndCntMenu and hWndCntActionMenu; at every opening,
// so each starts with Pickup enabled and Drop disabled.
void LoadEditorMenus(void);
// Destroys both menus.
void DestroyEditorMenus(void);

// In both menus: Pickup disabled and Drop enabled while a pickup is pending,
// and the other way round without one.
void ShowPickupInMenus(BOOL Pending);

// Opens the record menu (pRecord given) or the list menu at the pointer,
// owned by the editor hWnd, so that a chosen item arrives as WM_COMMAND.
void PopupEditorMenu(HWND hWnd, PUSERRECORD pRecord);
