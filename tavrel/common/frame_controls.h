// Raised and sunken 3-D frames around static texts, installed by
// subclassing the static with one of these window procedures.
#pragma once

#include "pm/win.h"

// The statics' own window procedure; every subclassing stores it again.
extern PFNWP SubClassOrigProcTXT;

MRESULT OutdentControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2); // raised
MRESULT IndentControl(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2);  // sunken
