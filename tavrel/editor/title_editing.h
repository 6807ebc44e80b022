// Renaming an event in place, in the "Title" cell of its record. The title
// goes straight into the event's slot; an edit that leaves a title another
// event has reopens until the title is unique.
#pragma once

#include "pm/container.h"
#include "pm/win.h"

// Posted to the editor to open in-place title editing on the selected record.
inline constexpr ULONG WM_OPENTITLEEDIT = WM_USER + 1;

void OpenTitleEditing(HWND hWnd);
// CN_BEGINEDIT: the room of the title field limits what can be typed.
void TitleEditBegun(PCNREDITDATA pEdit);
// CN_REALLOCPSZ: the text goes into the title field, which has its room.
BOOL TitleEditRoom(PCNREDITDATA pEdit);
// CN_ENDEDIT.
void TitleEditEnded(HWND hWnd, PCNREDITDATA pEdit);
