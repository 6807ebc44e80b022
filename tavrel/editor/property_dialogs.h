// The dialogs the editor opens, each modal with the desktop as parent and
// the editor as owner. The property dialogs work on CurEventData (and, for
// the edit dialog, on slot UpdateItemIndex); 1 means OK, any other result
// means cancelled.
#pragma once

#include "pm/win.h"

ULONG OpenTitleDialog(HWND hWnd);         // 1500: a new, unique title
ULONG OpenStartProtocolDialog(HWND hWnd); // 1600: ItemStart, Delay, StartDelay
ULONG OpenEnabledDialog(HWND hWnd);       // 700: EnabledEvent
ULONG OpenEditEventDialog(HWND hWnd);     // 900 in edit mode
ULONG OpenAddEventDialog(HWND hWnd);      // 900 in add mode
void OpenAboutBox(HWND hWnd);             // 200
