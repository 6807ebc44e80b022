// A small resource set for the core's tests: a dialog with a default push
// button, a second button, a static and an accelerator table.
#pragma once

#include "pm/controls.h"
#include "pm/resources.h"
#include "pm/win.h"

namespace coretest {

// Templates store ids as USHORT, hence the casts below, so the ids of dialogs and controls must
// fit in 16 bits.
inline constexpr ULONG kDialog = 10;
inline constexpr ULONG kOther = 11;
inline constexpr ULONG kAccel = 12;
inline constexpr ULONG kOk = 1;
inline constexpr ULONG kApply = 20;
inline constexpr ULONG kLabel = 21;
// A dialog of two entry fields and a button, in that tab order.
inline constexpr ULONG kFields = 13;
inline constexpr ULONG kName = 30;
inline constexpr ULONG kPath = 31;

// The set is built once, on the first call, and lives until the program ends, so callers may keep
// the reference.
inline const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        // The frame comes first and its controls follow. The label has no WS_TABSTOP, so OK is the
        // first tab stop although it is listed second, and the message order tests expect the
        // focus there.
        const pm::DlgTemplate dlg{{
            {WC_FRAME,
             "Test",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kDialog),
             10,
             10,
             100,
             60,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_STATIC, "~Label", WS_VISIBLE | SS_TEXT, static_cast<USHORT>(kLabel), 2, 40, 50, 8},
            {WC_BUTTON, "~OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT,
             static_cast<USHORT>(kOk), 2, 2, 40, 14},
            {WC_BUTTON, "A~pply", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
             static_cast<USHORT>(kApply), 50, 2, 40, 14},
        }};
        s.dialogs[kDialog] = dlg;
        // A plain copy, so the frame inside still carries the id kDialog even when it is loaded as
        // kOther.
        s.dialogs[kOther] = dlg;
        s.dialogs[kFields] = pm::DlgTemplate{{
            {WC_FRAME,
             "Fields",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kFields),
             10,
             10,
             120,
             60,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_ENTRYFIELD, "", WS_VISIBLE | WS_TABSTOP | ES_MARGIN, static_cast<USHORT>(kName), 4,
             40, 100, 8},
            {WC_ENTRYFIELD, "", WS_VISIBLE | WS_TABSTOP | ES_MARGIN, static_cast<USHORT>(kPath), 4,
             24, 100, 8},
            {WC_BUTTON, "~OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT,
             static_cast<USHORT>(kOk), 4, 2, 40, 14},
        }};
        s.strings[1] = "Hello, world";
        // Both letter cases map to command 77, so Alt with x works whether or not Shift or Caps
        // Lock changes the character.
        s.accelTables[kAccel] = {{AF_CHAR | AF_ALT, 'x', 77}, {AF_CHAR | AF_ALT, 'X', 77}};
        return s;
    }();
    return set;
}

} // namespace coretest
