// Dialog 1500: the title of the event held in CurEventData.
#pragma once

#include "pm/win.h"

// Ends with 1 when a new title has been stored in CurEventData.Description,
// with 2 on Cancel or when the title is the old one apart from letter case.
MRESULT DescControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
