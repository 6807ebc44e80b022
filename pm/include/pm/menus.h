// Pop-up menus: item styles and attributes, the menu messages, the options
// of WinPopupMenu, and the pointer position a menu is usually opened at.
// The values are the layer's own; the application uses them only by name.
#pragma once

#include "pm/types.h"

// Item styles.
inline constexpr ULONG MIS_TEXT = 0x0001;
inline constexpr ULONG MIS_SEPARATOR = 0x0004;
inline constexpr ULONG MIS_SUBMENU = 0x0010;

// Item attributes (a mask: MM_SETITEMATTR changes only the bits it names).
inline constexpr USHORT MIA_DISABLED = 0x4000;

// Menu messages. For both, the first parameter is MPFROM2SHORT(id, fSearch):
// with fSearch TRUE the item is looked for in the submenus too.
// MM_SETITEMATTR: second parameter MPFROM2SHORT(mask, values); answers TRUE
// when the item was found. MM_QUERYITEMATTR: second parameter the mask;
// answers the item's attributes within the mask (0 for an unknown item).
inline constexpr ULONG MM_SETITEMATTR = 0x0392;
inline constexpr ULONG MM_QUERYITEMATTR = 0x0393;
// The number of items of the menu itself (submenus not counted).
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0394;

// WinPopupMenu options.
inline constexpr ULONG PU_POSITIONONITEM = 0x0001; // put item idItem under the point
inline constexpr ULONG PU_HCONSTRAIN = 0x0002;     // keep the menu on the screen across
inline constexpr ULONG PU_VCONSTRAIN = 0x0004;     // and up and down
inline constexpr ULONG PU_SELECTITEM = 0x0008;     // item idItem starts selected
inline constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;   // items are chosen with mouse button 1
inline constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;
inline constexpr ULONG PU_MOUSEBUTTON3 = 0x0100;
inline constexpr ULONG PU_KEYBOARD = 0x0200; // and with the keyboard

// Loads menu idMenu of the program's resources (hmod NULLHANDLE) as a hidden
// menu window owned by hwndFrame (HWND_OBJECT for a menu of no window).
// NULLHANDLE when the resource does not exist.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);

// Shows hwndMenu as a pop-up at x, y of hwndParent (HWND_DESKTOP: the
// desktop, y up), its top left corner at the point, and returns when it
// closes. An item chosen reaches hwndOwner as a posted WM_COMMAND: first
// parameter MPFROMSHORT(id), second MPFROM2SHORT(CMDSRC_MENU, TRUE). A menu
// closed without a choice sends nothing. While the menu is open, the
// messages of every window go on being handled in queue order. FALSE when
// the menu could not be shown (a bad handle, or another pop-up still open).
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs);

// Where the pointer is, in desktop coordinates (y up).
BOOL WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);
