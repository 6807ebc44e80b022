// Window manager calls of the layer: anchor block and queue, windows and
// their messages, dialogs, timers, positions, message boxes, menus,
// accelerators, strings and presentation parameters.
#pragma once

#include "pm/menus.h"
#include "pm/messages.h"
#include "pm/types.h"

// Special window handles.
inline constexpr HWND HWND_DESKTOP = 1;
// Values 1 to 4 are names, not entries of a handle table: a real window's handle that equalled one
// of them would be taken for the special one. HWND_TOP and HWND_BOTTOM make sense only as an
// hwndInsertBehind argument.
inline constexpr HWND HWND_OBJECT = 2;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// Window classes.
inline constexpr PCSZ WC_FRAME = "#1";
// A class name is text here, so two names match when their characters do; comparing the pointers
// with == compares only addresses.
inline constexpr PCSZ WC_BUTTON = "#3";
inline constexpr PCSZ WC_STATIC = "#5";
inline constexpr PCSZ WC_ENTRYFIELD = "#6";
inline constexpr PCSZ WC_MENU = "#4";
inline constexpr PCSZ WC_MLE = "#10";
inline constexpr PCSZ WC_SPINBUTTON = "#32";
inline constexpr PCSZ WC_CONTAINER = "#37";
inline constexpr PCSZ WC_MESSAGEBOX = "#9";

// Window styles (high word common to every class).
inline constexpr ULONG WS_VISIBLE = 0x80000000;
// The low word is left to the class, so common and class bits combine without clashing: WS_VISIBLE
// | WS_TABSTOP | BS_DEFAULT is 0x80020400.
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_PARENTCLIP = 0x08000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_SYNCPAINT = 0x02000000;
inline constexpr ULONG WS_MINIMIZED = 0x01000000;
inline constexpr ULONG WS_MAXIMIZED = 0x00800000;
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;

// Frame styles and creation flags.
inline constexpr ULONG FS_NOBYTEALIGN = 0x00000004;
// FS_ and FCF_ bits are two separate sets and must not be mixed: the dialog border is 0x0080 here
// but 0x0200 as FCF_DLGBORDER, and FS_NOBYTEALIGN read as a creation flag would mean FCF_MENU.
inline constexpr ULONG FS_DLGBORDER = 0x00000080;
inline constexpr ULONG FCF_TITLEBAR = 0x00000001;
inline constexpr ULONG FCF_SYSMENU = 0x00000002;
inline constexpr ULONG FCF_MENU = 0x00000004;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020;
inline constexpr ULONG FCF_MINMAX = FCF_MINBUTTON | FCF_MAXBUTTON;
inline constexpr ULONG FCF_DLGBORDER = 0x00000200;
inline constexpr ULONG FCF_NOBYTEALIGN = 0x00001000;
inline constexpr ULONG FCF_TASKLIST = 0x00000800;

// Static styles.
inline constexpr ULONG SS_TEXT = 0x0001;
// The kinds up to SS_BKGNDFRAME are numbers, not bits: SS_ICON (3) contains the bits of SS_TEXT
// and SS_GROUPBOX. Isolate the kind and compare it whole; testing with & alone finds the wrong
// kinds.
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG SS_ICON = 0x0003;
inline constexpr ULONG SS_BITMAP = 0x0004;
inline constexpr ULONG SS_FGNDRECT = 0x0005;
inline constexpr ULONG SS_HALFTONERECT = 0x0006;
inline constexpr ULONG SS_BKGNDRECT = 0x0007;
inline constexpr ULONG SS_FGNDFRAME = 0x0008;
inline constexpr ULONG SS_HALFTONEFRAME = 0x0009;
inline constexpr ULONG SS_BKGNDFRAME = 0x000A;
inline constexpr ULONG SS_AUTOSIZE = 0x0040;

// Text alignment (DT_) used by statics.
inline constexpr ULONG DT_LEFT = 0x0000;
// A static carries these in the same low word as its SS_ kind, so centred text is SS_TEXT |
// DT_CENTER | DT_VCENTER, 0x0501. DT_LEFT and DT_TOP are zero and can only be recognised by the
// absence of the other alignments.
inline constexpr ULONG DT_QUERYEXTENT = 0x0002;
inline constexpr ULONG DT_UNDERSCORE = 0x0010;
inline constexpr ULONG DT_STRIKEOUT = 0x0020;
inline constexpr ULONG DT_TEXTATTRS = 0x0040;
inline constexpr ULONG DT_EXTERNALLEADING = 0x0080;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_TOP = 0x0000;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_BOTTOM = 0x0800;
inline constexpr ULONG DT_HALFTONE = 0x1000;
inline constexpr ULONG DT_MNEMONIC = 0x2000;
inline constexpr ULONG DT_WORDBREAK = 0x4000;

// Button styles.
inline constexpr ULONG BS_PUSHBUTTON = 0;
inline constexpr ULONG BS_CHECKBOX = 1;
inline constexpr ULONG BS_AUTOCHECKBOX = 2;
inline constexpr ULONG BS_RADIOBUTTON = 3;
inline constexpr ULONG BS_AUTORADIOBUTTON = 4;
inline constexpr ULONG BS_3STATE = 5;
inline constexpr ULONG BS_AUTO3STATE = 6;
inline constexpr ULONG BS_USERBUTTON = 7;
// Cuts the button kind out of a style, since the kinds are consecutive numbers: 0x0404 & 0x000F
// gives 4, BS_AUTORADIOBUTTON. makeButtonPeer switches on this value and makes a push button for
// the kinds it does not list, BS_USERBUTTON among them.
inline constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
inline constexpr ULONG BS_HELP = 0x0100;
inline constexpr ULONG BS_DEFAULT = 0x0400;
inline constexpr ULONG BS_NOPOINTERFOCUS = 0x0800;

// Button messages.
inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
inline constexpr ULONG BM_QUERYHILITE = 0x0122;
inline constexpr ULONG BM_SETHILITE = 0x0123;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr ULONG BM_SETDEFAULT = 0x0126;
// Notification codes are 16 bits wide because they share one message parameter with the control's
// id: id 100 with BN_CLICKED packs to 0x00010064, and SHORT2FROMMP gives the 1 back.
inline constexpr USHORT BN_CLICKED = 1;
inline constexpr USHORT BN_DBLCLICKED = 2;

// Dialog results and ids.
inline constexpr ULONG DID_OK = 1;
inline constexpr ULONG DID_CANCEL = 2;
// This is 65535 in a 32-bit result, so a comparison with -1 does not match it.
inline constexpr ULONG DID_ERROR = 0xFFFF;

// WinSetWindowPos flags.
inline constexpr ULONG SWP_SIZE = 0x0001;
// Each flag says which arguments of WinSetWindowPos count: x and y with SWP_MOVE, cx and cy with
// SWP_SIZE, hwndInsertBehind with SWP_ZORDER. Moving, sizing and showing together is 0x000B.
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_NOREDRAW = 0x0020;
inline constexpr ULONG SWP_NOADJUST = 0x0040;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;
inline constexpr ULONG SWP_DEACTIVATE = 0x0100;
inline constexpr ULONG SWP_MAXIMIZE = 0x0800;
inline constexpr ULONG SWP_MINIMIZE = 0x0400;
inline constexpr ULONG SWP_RESTORE = 0x1000;

// WinQuerySysValue.
inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;

// WinQueryWindow relations.
inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

// Window words.
inline constexpr LONG QWL_USER = 0;
// Negative indexes reach the window's own id and style, zero the program's word. The id is a
// 16-bit word, the style a 32-bit one.
inline constexpr LONG QWS_ID = -1;
inline constexpr LONG QWL_STYLE = -2;

// Message boxes.
inline constexpr ULONG MB_OK = 0x0000;
// A box style is made of fields: buttons in the lowest four bits, icon in the next four, default
// button above them. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0114. Take one value per
// field, since question and exclamation icons together give 0x0030, the asterisk.
inline constexpr ULONG MB_OKCANCEL = 0x0001;
inline constexpr ULONG MB_RETRYCANCEL = 0x0002;
inline constexpr ULONG MB_ABORTRETRYIGNORE = 0x0003;
inline constexpr ULONG MB_YESNO = 0x0004;
inline constexpr ULONG MB_YESNOCANCEL = 0x0005;
inline constexpr ULONG MB_CANCEL = 0x0006;
inline constexpr ULONG MB_ENTER = 0x0007;
inline constexpr ULONG MB_ENTERCANCEL = 0x0008;
inline constexpr ULONG MB_NOICON = 0x0000;
inline constexpr ULONG MB_ICONQUESTION = 0x0010;
inline constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
inline constexpr ULONG MB_ICONASTERISK = 0x0030;
inline constexpr ULONG MB_ICONHAND = 0x0040;
inline constexpr ULONG MB_WARNING = MB_ICONEXCLAMATION;
inline constexpr ULONG MB_INFORMATION = MB_ICONASTERISK;
inline constexpr ULONG MB_ERROR = MB_ICONHAND;
inline constexpr ULONG MB_DEFBUTTON1 = 0x0000;
inline constexpr ULONG MB_DEFBUTTON2 = 0x0100;
inline constexpr ULONG MB_DEFBUTTON3 = 0x0200;
inline constexpr ULONG MB_APPLMODAL = 0x0000;
inline constexpr ULONG MB_SYSTEMMODAL = 0x1000;
inline constexpr ULONG MB_HELP = 0x2000;
inline constexpr ULONG MB_MOVEABLE = 0x4000;

// WinMessageBox answers with these, which are numbered apart from the MB_ button sets: 6 is
// MBID_YES as an answer but MB_CANCEL as a style.
inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_ABORT = 3;
inline constexpr ULONG MBID_RETRY = 4;
inline constexpr ULONG MBID_IGNORE = 5;
inline constexpr ULONG MBID_YES = 6;
inline constexpr ULONG MBID_NO = 7;
inline constexpr ULONG MBID_HELP = 8;
inline constexpr ULONG MBID_ENTER = 9;
inline constexpr ULONG MBID_ERROR = 0xFFFF;

// Accelerator flags.
inline constexpr USHORT AF_CHAR = 0x0001;
// For AccelEntry.fs: the kind of key combined with the modifiers held. A virtual key with Ctrl is
// 0x0012, and the entry's key is then a VK_ value instead of a character.
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;
inline constexpr USHORT AF_SCANCODE = 0x0004;
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;

// Presentation parameters.
inline constexpr ULONG PP_FOREGROUNDCOLOR = 1;
// The id decides how the value bytes are read. A colour is blue first, so pure red is 0, 0, 255,
// 0.
inline constexpr ULONG PP_BACKGROUNDCOLOR = 3;
inline constexpr ULONG PP_FONTNAMESIZE = 15;
inline constexpr ULONG QPF_NOINHERIT = 0x0001;

// Anchor block and message queue.
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
// After a failed WinStartApp the low word is the code to show: 0x00080002 & 0xFFFF is 2, file not
// found. startErrorText takes the whole value.
ERRORID WinGetLastError(HAB hab);

// Messages.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Posting returns before the message is handled, so a pointer in mp1 or mp2 must outlive the call;
// WinSendMsg returns only with the window procedure's answer.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// FALSE means WM_QUIT was fetched and ends the message loop.
BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Returns the procedure replaced; the new one must hand it the messages it does not handle, or the
// control loses its behaviour.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);

// Windows.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
HWND WinQueryWindow(HWND hwnd, LONG cmd);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
// The buffer size counts the closing NUL: "Hello" has length 5 and needs 6.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCHAR pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinEnableControl(HWND hwndDlg, ULONG id, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndFocus);
HWND WinQueryFocus(HWND hwndDesktop);
HWND WinQueryActiveWindow(HWND hwndDesktop);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
// The rectangle is in the window's own coordinates: a window 200 by 100 gives 0, 0, 200, 100. Its
// place in the parent comes from WinQueryWindowPos.
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prclDest);
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
// Pointers need this pair of calls, because a ULONG is 32 bits and would cut a 64-bit address.
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
BOOL WinQueryWindowProcess(HWND hwnd, PID* ppid, TID* ptid);

// Dialogs. Templates come from the program's own resources (hmod NULLHANDLE).
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
ULONG WinProcessDlg(HWND hwndDlg);
// Ends the WinProcessDlg loop with usResult but leaves the window in existence: after WinLoadDlg
// the caller still destroys it, while WinDlgBox does so itself.
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);

// Timers.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// Message boxes.
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                    ULONG flStyle);

// Resources.
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ pchBuffer);
HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame);
BOOL WinDestroyAccelTable(HACCEL haccel);
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
// Not for a shared icon from WinLoadFileIcon, whose handle other callers hold too.
BOOL WinDestroyPointer(HPOINTER hptr);

// Presentation parameters.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
// Returns the bytes copied, 0 when neither id1 nor id2 is set; pulId tells which was found.
// Without QPF_NOINHERIT the owners are searched as well.
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs);
