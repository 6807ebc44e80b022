// The standard file dialog: the desktop's own dialog for choosing a file,
// run as a modal dialog of its owner. Included on its own, beside pm/win.h.
#pragma once

#include "pm/dos.h"
#include "pm/types.h"

// FILEDLG::fl
inline constexpr ULONG FDS_CENTER = 0x00000001;        // centred on its owner (or the screen)
inline constexpr ULONG FDS_OPEN_DIALOG = 0x00000100;   // choose an existing file
inline constexpr ULONG FDS_SAVEAS_DIALOG = 0x00000200; // name a file to write

// FILEDLG::lSRC: why no file came back although the user chose one.
inline constexpr LONG FDS_SUCCESSFUL = 0;
inline constexpr LONG FDS_ERR_PATH_TOO_LONG = 1; // the chosen path does not fit szFullFile
inline constexpr LONG FDS_ERR_INVALID_SIZE = 2;  // cbSize is not the size of this record

struct FILEDLG {
    ULONG cbSize = 0;           // sizeof(FILEDLG); any other value: the dialog is not made
    ULONG fl = 0;               // FDS_*
    ULONG ulUser = 0;           // the caller's own
    LONG lReturn = 0;           // DID_OK when a file was chosen, else DID_CANCEL
    LONG lSRC = 0;              // FDS_SUCCESSFUL or an FDS_ERR_* code
    PCSZ pszTitle = nullptr;    // the dialog's title; null: the desktop's own
    PCSZ pszOKButton = nullptr; // text of the OK button; null: the desktop's own
    // Drive the dialog opens on ("C:"), through the drive map; szFullFile may
    // name a drive of its own instead.
    PCSZ pszIDrive = nullptr;
    // In: the initial folder and file name; a name with "*" or "?" is a
    // filter of the names shown ("*.*" shows every file). Out: the chosen
    // file's full path.
    CHAR szFullFile[CCHMAXPATH] = {};
};
using PFILEDLG = FILEDLG*;

// Shows the dialog and returns when the user has ended it, running the
// messages of every window meanwhile. Returns NULLHANDLE when no dialog was
// made (a bad record, no display); otherwise a handle that is no longer a
// window once the call returns, with the outcome in the record.
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);
