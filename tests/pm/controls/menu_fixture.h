// A menu with a disabled submenu and a separator, and a dialog owning it,
// run on the test clock. Its procedure records the commands and the other
// messages the tests follow, in the order they came.
#pragma once

#include "pm/resources.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace menutest {

inline constexpr ULONG kDialog = 60;
inline constexpr ULONG kMenu = 70;
inline constexpr ULONG kEmptyMenu = 80;
inline constexpr USHORT kOpen = 71;
inline constexpr USHORT kSave = 72;
inline constexpr USHORT kPaste = 73; // a submenu, disabled
inline constexpr USHORT kBefore = 74;
inline constexpr USHORT kAfter = 75;
inline constexpr USHORT kQuit = 76;
inline constexpr USHORT kSeparator = 0;

inline const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        s.dialogs[kDialog] = pm::DlgTemplate{{
            {WC_FRAME,
             "Menus",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kDialog),
             10,
             10,
             120,
             80,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_BUTTON, "~Ok", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, DID_OK, 6, 4,
             40, 14},
        }};
        s.menus[kMenu] = {
            {kOpen, "~Open..."},
            {kSave, "~Save\tCtrl+S"},
            {kSeparator, "", MIS_SEPARATOR},
            {kPaste,
             "~Paste",
             MIS_TEXT,
             MIA_DISABLED,
             {{kBefore, "~Before"}, {kAfter, "~After", MIS_TEXT, MIA_DISABLED}}},
            {kSeparator, "", MIS_SEPARATOR},
            {kQuit, "~Quit"},
        };
        s.menus[kEmptyMenu] = {};
        return s;
    }();
    return set;
}

struct Seen {
    HWND hwnd;
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
    bool operator==(const Seen&) const = default;
};

inline std::vector<Seen>& seen() {
    static std::vector<Seen> s;
    return s;
}

// What a test's procedure does beyond recording; nullptr falls through.
inline std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM)>& reaction() {
    static std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM)> r;
    return r;
}

inline MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND || msg == WM_TIMER || msg >= WM_USER) {
        seen().push_back({hwnd, msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
    }
    if (reaction()) {
        if (MRESULT r = reaction()(hwnd, msg, mp1, mp2)) {
            return r;
        }
    }
    if (msg == WM_COMMAND) {
        return nullptr; // a command never ends these dialogs by itself
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seen().clear();
        reaction() = nullptr;
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        dlg =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
        ASSERT_NE(dlg, NULLHANDLE);
        menu = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenu);
        ASSERT_NE(menu, NULLHANDLE);
    }
    void TearDown() override {
        reaction() = nullptr;
        WinDestroyWindow(dlg);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }

    ULONG attr(USHORT id, bool searchSubmenus = true) const {
        return LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, searchSubmenus),
                                     MPFROMSHORT(MIA_DISABLED)));
    }
    BOOL setDisabled(USHORT id, bool disabled, bool searchSubmenus = true) const {
        return LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, searchSubmenus),
                                     MPFROM2SHORT(MIA_DISABLED, disabled ? MIA_DISABLED : 0)));
    }
    std::vector<Seen> seenBy(HWND hwnd) const {
        std::vector<Seen> out;
        for (const Seen& s : seen()) {
            if (s.hwnd == hwnd) {
                out.push_back(s);
            }
        }
        return out;
    }

    pm::testing::Driver driver;
    pm::ResourceModule module{resources()};
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND dlg = NULLHANDLE;
    HWND menu = NULLHANDLE;
};

} // namespace menutest
