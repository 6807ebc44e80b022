// The About box, dialog 200: the product, its version and three lines of
// notice, author and date. It is left with its OK button only.
#pragma once

#include "pm/win.h"

MRESULT AboutControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);
