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

HAPP WinStartApp(HWND hwndNotify, PPROGDETAILS pDetails, PCSZ pszParams, PVOID pReserved,
                 ULONG fbOptions);
BOOL WinSwitchToProgram(HSWITCH hsw);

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

// Runs TAVREL_SHUTDOWN_COMMAND when it is set (split into words by shell
// quoting rules, never through a shell), otherwise asks logind to power off.
BOOL WinShutdownSystem(HAB hab, HMQ hmq);
