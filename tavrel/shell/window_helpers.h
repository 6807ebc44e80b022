// What every window of the program shares: centring, the window list entry.
#pragma once

#include "pm/shell.h"
#include "pm/win.h"

extern HSWITCH hSwitch;

void CentreDlgBox2(HWND hWnd);
void SetTaskListPgmName(HWND hwnd, PCSZ PgmName);
