// What every window of the program shares: centring, the window list entry,
// the background colour of a control.
#pragma once

#include "pm/shell.h"
#include "pm/win.h"

extern HSWITCH hSwitch;

void CentreDlgBox2(HWND hWnd);
void SetTaskListPgmName(HWND hwnd, PCSZ PgmName);
// Gives control ControlId of dialog hwnd the colour of index Color as its
// background.
void SetControlBColor(HWND hwnd, ULONG ControlId, LONG Color);
