// Message identifiers of the layer. Where the application stores or compares
// a value it is the one the application was written against; the rest are the
// layer's own.
#pragma once

#include "pm/types.h"

inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_ENABLE = 0x0004;
inline constexpr ULONG WM_SHOW = 0x0005;
inline constexpr ULONG WM_MOVE = 0x0006;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_HITTEST = 0x000C;
inline constexpr ULONG WM_ACTIVATE = 0x000D;
inline constexpr ULONG WM_SETFOCUS = 0x000F;
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_SYSCOMMAND = 0x0021;
inline constexpr ULONG WM_HELP = 0x0022;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_QUERYDLGCODE = 0x003A;
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_FOCUSCHANGE = 0x0045;
inline constexpr ULONG WM_SETWINDOWPARAMS = 0x0046;
inline constexpr ULONG WM_QUERYWINDOWPARAMS = 0x0047;
inline constexpr ULONG WM_PRESPARAMCHANGED = 0x005E;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
inline constexpr ULONG WM_CHAR = 0x007A;
inline constexpr ULONG WM_CONTEXTMENU = 0x0080;
inline constexpr ULONG WM_SETICON = 0x004E;
inline constexpr ULONG WM_QUERYICON = 0x004F;
inline constexpr ULONG WM_APPTERMINATENOTIFY = 0x0064;

// A complete click (press and release inside the control), delivered by the
// display backend and by the test driver alike; controls react to it.
inline constexpr ULONG WM_BUTTON1CLICK = 0x0075;
// The pointer was moved with button 1 held down far enough to start a drag;
// the first parameter is where the button went down.
inline constexpr ULONG WM_BEGINDRAG = 0x0420;

inline constexpr ULONG WM_USER = 0x1000;

// WM_HITTEST answers: whether the window under the pointer takes it. A
// window that answers HT_TRANSPARENT lets the pointer through to the window
// below it (static controls do, unless a procedure of their own says else).
inline constexpr LONG HT_NORMAL = 0;
inline constexpr LONG HT_TRANSPARENT = -1;

// WM_QUERYDLGCODE answers: what kind of item a control is to the dialog's
// default key processing. A control that takes text keeps plain letters, so
// they work as mnemonics only where none of these text flags is set.
inline constexpr ULONG DLGC_STATIC = 0x0001;
inline constexpr ULONG DLGC_BUTTON = 0x0002;
inline constexpr ULONG DLGC_PUSHBUTTON = 0x0004;
inline constexpr ULONG DLGC_DEFAULT = 0x0008;
inline constexpr ULONG DLGC_CHECKBOX = 0x0010;
inline constexpr ULONG DLGC_RADIOBUTTON = 0x0020;
inline constexpr ULONG DLGC_ENTRYFIELD = 0x0040;
inline constexpr ULONG DLGC_MLE = 0x0080;

// WM_COMMAND sources (second parameter, low word).
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;
inline constexpr USHORT CMDSRC_OTHER = 0;

// WM_SYSCOMMAND values.
inline constexpr USHORT SC_CLOSE = 0x8004;
inline constexpr USHORT SC_MINIMIZE = 0x8002;
inline constexpr USHORT SC_RESTORE = 0x8008;

// WM_CHAR: first parameter low word = KC_ flags, high byte of low word = repeat,
// high word = scan code; second parameter low word = character, high word = VK_.
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_KEYUP = 0x0040;

inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_BACKTAB = 0x07;
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_SHIFT = 0x09;
inline constexpr USHORT VK_CTRL = 0x0A;
inline constexpr USHORT VK_ALT = 0x0B;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr USHORT VK_F2 = 0x21;
inline constexpr USHORT VK_F3 = 0x22;
inline constexpr USHORT VK_F4 = 0x23;
inline constexpr USHORT VK_F5 = 0x24;
inline constexpr USHORT VK_F6 = 0x25;
inline constexpr USHORT VK_F7 = 0x26;
inline constexpr USHORT VK_F8 = 0x27;
inline constexpr USHORT VK_F9 = 0x28;
inline constexpr USHORT VK_F10 = 0x29;
inline constexpr USHORT VK_MENU = 0x2A; // the keyboard's context-menu key
