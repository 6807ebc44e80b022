// Drawing in a window: presentation spaces, colours and lines. Coordinates
// are the window's own, origin at its bottom left.
#pragma once

#include "pm/types.h"

// Colour indexes. CLR_DEFAULT is the window's foreground colour,
// CLR_BACKGROUND its background.
inline constexpr LONG CLR_ERROR = -255;
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;

// A presentation space for drawing in hwnd. What is drawn shows while the
// window is being painted (WM_PAINT); outside a paint the window is asked to
// repaint instead, and its procedure draws again then.
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);

LONG GpiQueryColor(HPS hps);
BOOL GpiSetColor(HPS hps, LONG lColor);
BOOL GpiMove(HPS hps, const POINTL* pptlPoint);
// A line from the current position to pptlEndPoint, both ends drawn; the end
// becomes the current position.
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint);
// The RGB value (0x00RRGGBB) that colour index lColor stands for, or -1.
LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColor);
