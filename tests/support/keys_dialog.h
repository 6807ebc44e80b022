// A dialog with one control of every class, for tests of where the keys go:
// a label with a mnemonic before an entry field, a multi-line edit, a spin
// button, a check box, a radio button, a list (container), the default push
// button "~OK" and a second push button "~Apply"; and an accelerator table.
// Its procedure writes down what reaches the dialog, in order.
#pragma once

#include "pm/container.h"
#include "pm/controls.h"
#include "pm/resources.h"
#include "pm/win.h"

#include <string>
#include <vector>

namespace keystest {

inline constexpr ULONG kKeysDialog = 40;
inline constexpr ULONG kKeysAccel = 41;
inline constexpr USHORT kLabel = 101;
inline constexpr USHORT kEntry = 102;
inline constexpr USHORT kMle = 103;
inline constexpr USHORT kSpin = 104;
inline constexpr USHORT kCheck = 105;
inline constexpr USHORT kRadio = 106;
inline constexpr USHORT kList = 107;
inline constexpr USHORT kOk = 1;
inline constexpr USHORT kApply = 108;
inline constexpr USHORT kAccelCommand = 77;
inline constexpr USHORT kCtrlAccelCommand = 78;

inline const pm::ResourceSet& keysResources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        constexpr ULONG tab = WS_VISIBLE | WS_TABSTOP;
        s.dialogs[kKeysDialog] = pm::DlgTemplate{{
            {WC_FRAME,
             "Keys",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kKeysDialog),
             10,
             10,
             200,
             150,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_STATIC, "~Name", WS_VISIBLE | WS_GROUP | SS_TEXT, kLabel, 4, 136, 40, 8},
            {WC_ENTRYFIELD, "", tab | WS_GROUP | ES_MARGIN, kEntry, 50, 136, 100, 8},
            {WC_MLE, "", tab | MLS_BORDER, kMle, 4, 110, 100, 20},
            {WC_SPINBUTTON, "", tab | SPBS_MASTER | SPBS_NUMERICONLY, kSpin, 4, 96, 40, 10},
            {WC_BUTTON, "~Check", tab | WS_GROUP | BS_AUTOCHECKBOX, kCheck, 4, 84, 60, 10},
            {WC_BUTTON, "~Radio", tab | WS_GROUP | BS_AUTORADIOBUTTON, kRadio, 4, 72, 60, 10},
            {WC_CONTAINER, "", tab | WS_GROUP | CCS_SINGLESEL, kList, 4, 20, 190, 50},
            {WC_BUTTON, "~OK", tab | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT, kOk, 4, 2, 40, 14},
            {WC_BUTTON, "~Apply", tab | BS_PUSHBUTTON, kApply, 50, 2, 40, 14},
        }};
        // Letters in both cases, as the program's tables have them, and one
        // Ctrl key, which a text field would otherwise keep.
        s.accelTables[kKeysAccel] = {
            {AF_CHAR | AF_ALT, 'x', kAccelCommand},
            {AF_CHAR | AF_ALT, 'X', kAccelCommand},
            {AF_CHAR | AF_CONTROL, 's', kCtrlAccelCommand},
        };
        return s;
    }();
    return set;
}

// What reached the dialog, in order: "char" (a key its controls left it),
// "command <id>", "clicked <id>" (a check box or radio button), "enter <id>"
// (the list's Enter).
inline std::vector<std::string>& reached() {
    static std::vector<std::string> r;
    return r;
}

inline MRESULT KeysDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CHAR:
        if (!(SHORT1FROMMP(mp1) & KC_KEYUP)) {
            reached().push_back("char");
        }
        break;
    case WM_COMMAND:
        // Recorded and kept: the dialog stays up for the next key.
        reached().push_back("command " + std::to_string(SHORT1FROMMP(mp1)));
        return nullptr;
    case WM_CONTROL:
        // Other controls' notifications share these codes; tell them apart by id.
        if (SHORT2FROMMP(mp1) == BN_CLICKED &&
            (SHORT1FROMMP(mp1) == kCheck || SHORT1FROMMP(mp1) == kRadio)) {
            reached().push_back("clicked " + std::to_string(SHORT1FROMMP(mp1)));
        } else if (SHORT2FROMMP(mp1) == CN_ENTER && SHORT1FROMMP(mp1) == kList) {
            reached().push_back("enter " + std::to_string(SHORT1FROMMP(mp1)));
        }
        return nullptr;
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

inline std::string windowText(HWND hwnd) {
    char buf[64] = {};
    WinQueryWindowText(hwnd, sizeof(buf), buf);
    return buf;
}

} // namespace keystest
