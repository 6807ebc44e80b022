// Program start and switch, the window list and the system shutdown.
#pragma once

#include "pm/types.h"
#include "pm/win.h"

using PROGCATEGORY = ULONG;
inline constexpr PROGCATEGORY PROG_DEFAULT = 0;
inline constexpr PROGCATEGORY PROG_FULLSCREEN = 1;
inline constexpr PROGCATEGORY PROG_WINDOWABLEVIO = 2;
inline constexpr PROGCATEGORY PROG_PM = 3;
inline constexpr PROGCATEGORY PROG_VDM = 4;
inline constexpr PROGCATEGORY PROG_WINDOWEDVDM = 7;
inline constexpr PROGCATEGORY PROG_31_STDSEAMLESSVDM = 15;
inline constexpr PROGCATEGORY PROG_31_STDSEAMLESSCOMMON = 16;
inline constexpr PROGCATEGORY PROG_31_ENHSEAMLESSVDM = 17;
inline constexpr PROGCATEGORY PROG_31_ENHSEAMLESSCOMMON = 18;
inline constexpr PROGCATEGORY PROG_31_ENH = 19;
inline constexpr PROGCATEGORY PROG_31_STD = 20;

inline constexpr ULONG SHE_VISIBLE = 0x00;
inline constexpr ULONG SHE_INVISIBLE = 0x01;
inline constexpr ULONG SAF_INSTALLEDCMDLINE = 0x0001;

struct PROGTYPE {
    PROGCATEGORY progc;
    ULONG fbVisible;
};

struct PROGDETAILS {
    ULONG Length;
    PROGTYPE progt;
    PSZ pszTitle;
    PSZ pszExecutable;
    PSZ pszParameters;
    PSZ pszStartupDir;
    PSZ pszIcon;
    PSZ pszEnvironment;
    SWP swpInitial;
};
using PPROGDETAILS = PROGDETAILS*;

// Starts a program as a session of its category and returns its application
// handle (the process id of the child), or 0 with the reason for
// WinGetLastError. When the program ends, WM_APPTERMINATENOTIFY (mp1 = the
// handle) is posted to hwndNotify, or to swpInitial.hwnd when hwndNotify is
// NULLHANDLE. Requires WinInitialize: the end is watched inside the loop.
// pDetails->Length must be sizeof(PROGDETAILS). The parameters are the
// record's pszParameters with SAF_INSTALLEDCMDLINE, otherwise pszParams when
// it is given. pszEnvironment is a block of "NAME=value" strings laid over
// the environment of the starter; an empty one keeps that environment.
HAPP WinStartApp(HWND hwndNotify, PPROGDETAILS pDetails, PCSZ pszParams, PVOID pReserved,
                 ULONG fbOptions);
// Asks the desktop to bring the program started as `hsw` (its application
// handle) to the front. FALSE for a handle that is not a running session.
BOOL WinSwitchToProgram(HSWITCH hsw);

// Why WinStartApp returned 0. The high word is the severity (8: error), the
// low word the code that the application shows to the user.
inline constexpr ERRORID STARTERR_SEVERITY = 0x00080000;
inline constexpr ERRORID STARTERR_FILE_NOT_FOUND = STARTERR_SEVERITY | 0x0002;
inline constexpr ERRORID STARTERR_PATH_NOT_FOUND = STARTERR_SEVERITY | 0x0003;
inline constexpr ERRORID STARTERR_ACCESS_DENIED = STARTERR_SEVERITY | 0x0005;
inline constexpr ERRORID STARTERR_NOT_ENOUGH_MEMORY = STARTERR_SEVERITY | 0x0008;
inline constexpr ERRORID STARTERR_INVALID_DRIVE = STARTERR_SEVERITY | 0x000F;
inline constexpr ERRORID STARTERR_GENERAL_FAILURE = STARTERR_SEVERITY | 0x001F;
inline constexpr ERRORID STARTERR_FILE_BUSY = STARTERR_SEVERITY | 0x0020;
inline constexpr ERRORID STARTERR_INVALID_PARAMETER = STARTERR_SEVERITY | 0x0057;
inline constexpr ERRORID STARTERR_BAD_EXE_FORMAT = STARTERR_SEVERITY | 0x00C1;
inline constexpr ERRORID STARTERR_NAME_TOO_LONG = STARTERR_SEVERITY | 0x00CE;
inline constexpr ERRORID STARTERR_UNBALANCED_QUOTE = STARTERR_SEVERITY | 0x1F01;
inline constexpr ERRORID STARTERR_SESSION_PROGRAM = STARTERR_SEVERITY | 0x1F02;
// The parameters hold what the session's command processor would take as
// its own syntax (DOS sessions, batch files of WIN-OS/2 sessions), or are
// longer than a DOS command tail.
inline constexpr ERRORID STARTERR_SESSION_PARAMETERS = STARTERR_SEVERITY | 0x1F03;
// The emulator cannot be given the program's path: a DOS program whose file
// name is not a DOS name, or a folder it cannot mount.
inline constexpr ERRORID STARTERR_SESSION_PATH = STARTERR_SEVERITY | 0x1F04;

inline constexpr UCHAR SWL_INVISIBLE = 1;
inline constexpr UCHAR SWL_GRAYED = 2;
inline constexpr UCHAR SWL_VISIBLE = 4;
inline constexpr UCHAR SWL_NOTJUMPABLE = 1;
inline constexpr UCHAR SWL_JUMPABLE = 2;
inline constexpr ULONG MAXNAMEL = 60;

struct SWCNTRL {
    HWND hwnd;
    HWND hwndIcon;
    LHANDLE hprog;
    PID idProcess;
    ULONG idSession;
    ULONG uchVisibility;
    ULONG fbJump;
    CHAR szSwtitle[MAXNAMEL + 4];
    ULONG bProgType;
};
using PSWCNTRL = SWCNTRL*;

HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl);

// Runs the program's SHUTDOWN_COMMAND variable (pm/program.h) when it is set
// (split into words by shell quoting rules, never through a shell), otherwise
// asks logind to power off. FALSE, powering nothing off, before the program
// has named its variables.
BOOL WinShutdownSystem(HAB hab, HMQ hmq);
