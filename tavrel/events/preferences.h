// The user's preferences and their file "PREF.DAT" in the current directory.
#pragma once

#include "pm/dos.h"
#include "pm/types.h"

struct PREFERENCE {
    BOOL ChooseSDMethod;   // 1: ask for the exit method at the end of a SHUTDOWN run
    USHORT SDMethod;       // 1105 dual boot, 1106 system shutdown (anything else: dual boot)
    BOOL PanelMin;         // 1: the status panels open minimized
    USHORT CloseSUPOnExit; // 1: the STARTUP panel closes once every event has started
    USHORT IconSize;       // 0: normal icons, nonzero: small
};
using PPREFERENCE = PREFERENCE*;

inline constexpr USHORT SDMETHOD_DUAL_BOOT = 1105;
inline constexpr USHORT SDMETHOD_SHUTDOWN = 1106;

// What a missing or unreadable PREF.DAT stands for: a system shutdown
// without a prompt, minimized panels, a STARTUP panel that closes by itself,
// normal icons.
inline constexpr PREFERENCE DEFAULT_PREFERENCES = {
    .ChooseSDMethod = 0,
    .SDMethod = SDMETHOD_SHUTDOWN,
    .PanelMin = 1,
    .CloseSUPOnExit = 1,
    .IconSize = 0,
};

extern PREFERENCE PrefData;     // the preferences in force; all zero until loaded
extern PREFERENCE UndoPrefData; // the Preferences dialog's copy for its Undo button

// PREF.DAT as the last ReadPrefData found it, for SavePrefData to tell
// whether another program has changed it since.
extern pm::dos::FileStamp PrefStamp;
extern bool PrefStampTaken;

// Loads PREF.DAT into PrefData. TRUE when all 16 bytes were read; otherwise
// PrefData holds what was read followed by zeros and the caller sets defaults.
BOOL ReadPrefData(HWND hWnd);
// Stores PrefData in PREF.DAT. FALSE only when the file changed on disk since
// it was read and the user chose not to overwrite it; a failed write has been
// reported and answers TRUE, as the caller goes on either way.
BOOL SavePrefData(HWND hWnd);
