// A dialog with every kind of control the program's dialogs use, run on the
// test clock; its procedure records the notifications its controls send.
#pragma once

#include "pm/controls.h"
#include "pm/resources.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ctltest {

inline constexpr ULONG kDialog = 40;
inline constexpr ULONG kTitle = 903;  // multi-line edit
inline constexpr ULONG kPath = 902;   // entry field
inline constexpr ULONG kLabel = 20;   // static, starts the radio group
inline constexpr ULONG kWait = 906;   // automatic radio
inline constexpr ULONG kDelay = 907;  // automatic radio
inline constexpr ULONG kEnable = 915; // automatic check box inside the radio group
inline constexpr ULONG kSpin = 908;   // spin button, starts a group
inline constexpr ULONG kStd = 810;    // radio, not automatic, starts a group
inline constexpr ULONG kEnh = 811;    // radio, not automatic
inline constexpr ULONG kOk = DID_OK;  // default push button, starts a group
inline constexpr ULONG kCancel = DID_CANCEL;

inline const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        s.dialogs[kDialog] = pm::DlgTemplate{{
            {WC_FRAME,
             "Controls",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kDialog),
             10,
             10,
             220,
             180,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_MLE, "",
             WS_VISIBLE | WS_GROUP | WS_TABSTOP | MLS_WORDWRAP | MLS_BORDER | MLS_IGNORETAB,
             static_cast<USHORT>(kTitle), 20, 140, 140, 20},
            {WC_ENTRYFIELD, "", WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN,
             static_cast<USHORT>(kPath), 20, 120, 140, 8},
            {WC_STATIC, "Start", WS_VISIBLE | WS_GROUP | SS_TEXT, static_cast<USHORT>(kLabel), 20,
             100, 40, 8},
            {WC_BUTTON, "~Wait", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON,
             static_cast<USHORT>(kWait), 20, 90, 60, 10},
            {WC_BUTTON, "~Delay", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON,
             static_cast<USHORT>(kDelay), 20, 80, 60, 10},
            {WC_BUTTON, "E~nable", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
             static_cast<USHORT>(kEnable), 20, 70, 60, 10},
            {WC_SPINBUTTON, "",
             WS_VISIBLE | WS_GROUP | WS_TABSTOP | SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTLEFT,
             static_cast<USHORT>(kSpin), 90, 80, 32, 12},
            {WC_BUTTON, "3.1 ~Standard", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_RADIOBUTTON,
             static_cast<USHORT>(kStd), 100, 50, 70, 10},
            {WC_BUTTON, "3.1 ~Enhanced", WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON,
             static_cast<USHORT>(kEnh), 100, 40, 70, 10},
            {WC_BUTTON, "~Ok", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT,
             static_cast<USHORT>(kOk), 6, 4, 40, 14},
            {WC_BUTTON, "~Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
             static_cast<USHORT>(kCancel), 49, 4, 40, 14},
        }};
        return s;
    }();
    return set;
}

struct Note {
    ULONG id;
    USHORT code;
    bool operator==(const Note&) const = default;
};

inline std::vector<Note>& notes() {
    static std::vector<Note> n;
    return n;
}

inline MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL) {
        notes().push_back({SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The dialog is loaded modeless; a test plays the user with the driver and
// runs the dialog's loop with run(), or sends messages and pumps.
class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        notes().clear();
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        dlg =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
        ASSERT_NE(dlg, NULLHANDLE);
        notes().clear(); // the first tab stop's focus notification
    }
    void TearDown() override {
        WinDestroyWindow(dlg);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }

    HWND item(ULONG id) const { return WinWindowFromID(dlg, id); }
    std::string text(ULONG id) const {
        char buf[256];
        WinQueryDlgItemText(dlg, id, sizeof(buf), buf);
        return buf;
    }
    USHORT check(ULONG id) const {
        return SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID));
    }
    void focus(ULONG id) { WinSetFocus(HWND_DESKTOP, item(id)); }
    // Runs the dialog's loop over the scripted actions, then ends it with a
    // posted command, which the loop takes after everything before it.
    ULONG run() {
        driver.then([this] {
            WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(99), MPFROM2SHORT(CMDSRC_OTHER, 0));
        });
        return WinProcessDlg(dlg);
    }
    std::vector<Note> notesOf(ULONG id) const {
        std::vector<Note> out;
        for (const Note& n : notes()) {
            if (n.id == id) {
                out.push_back(n);
            }
        }
        return out;
    }

    pm::testing::Driver driver;
    pm::ResourceModule module{resources()};
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND dlg = NULLHANDLE;
};

} // namespace ctltest
