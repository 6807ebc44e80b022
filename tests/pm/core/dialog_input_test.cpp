// What the keyboard, the mouse and the system menu do in dialogs and boxes.
#include "pm/core/layer_fixture.h"

#include <cstring>

using namespace coretest;

namespace {

// Feeds keys, clicks and posted messages to dialogs and message boxes, and checks the commands and
// results that come out. Most dialog tests use a procedure that logs commands without closing, so
// the input can be followed by a posted user message that ends the loop with a known result. Input
// is always queued in the driver before the modal call that consumes it. Further tests cover
// loading strings and reading back window text and positions.
std::vector<ULONG> commandsTo(HWND hwnd) {
    std::vector<ULONG> out;
    for (const Logged& l : log()) {
        if (l.hwnd == hwnd && l.msg == WM_COMMAND) {
            out.push_back(l.mp1 & 0xFFFF);
        }
    }
    return out;
}

// A dialog that records commands and ignores them, as the panels do; a
// command to user message 1 dismisses it so the loop can end.
MRESULT IgnoringDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        // Logged here because these commands never reach RecordingDlgProc, and returning without a
        // dismissal keeps the dialog open for more input.
        log().push_back({hwnd, msg, LONGFROMMP(mp1)});
        return nullptr;
    }
    if (msg == WM_USER + 1) {
        WinDismissDlg(hwnd, 42);
        return nullptr;
    }
    return RecordingDlgProc(hwnd, msg, mp1, mp2);
}

class DialogInput : public LayerTest {
  protected:
    HWND load() {
        dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, IgnoringDlgProc, NULLHANDLE, kDialog, nullptr);
        return dlg;
    }
    ULONG run() {
        // Goes behind the input already queued, so the commands that input causes are handled
        // before the dialog is dismissed. Tests must script their input before calling run().
        driver.then([this] { WinPostMsg(dlg, WM_USER + 1, MPVOID, MPVOID); });
        return WinProcessDlg(dlg);
    }
    void TearDown() override {
        WinDestroyWindow(dlg);
        LayerTest::TearDown();
    }
    HWND dlg = NULLHANDLE;
};

TEST_F(DialogInput, KeysBecomeTheCommandsOfTheDialog) {
    struct Case {
        const char* what;
        std::function<void(pm::testing::Driver&)> input;
        std::vector<ULONG> commands;
    };
    // Enter alone presses the default button, kOk, but after Tab has moved the focus to kApply it
    // presses that one. Where no command is expected, the empty list together with the result 42
    // shows that the loop was ended by run() alone.
    const std::vector<Case> cases = {
        {"Enter presses the default button", [](auto& d) { d.key(VK_NEWLINE); }, {kOk}},
        {"Escape sends the cancel command", [](auto& d) { d.key(VK_ESC); }, {DID_CANCEL}},
        {"a mnemonic presses its button", [](auto& d) { d.altChar('p'); }, {kApply}},
        {"a click presses the button", [](auto& d) { d.click(kApply); }, {kApply}},
        {"Tab then Enter presses the focused button",
         [](auto& d) { d.key(VK_TAB).key(VK_NEWLINE); },
         {kApply}},
        {"a letter no control has does nothing", [](auto& d) { d.altChar('z'); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().clear();
        load();
        c.input(driver);
        EXPECT_EQ(run(), 42u);
        // Dismissing ends the loop but does not destroy the window, so the handle still picks out
        // this case's entries in the log.
        EXPECT_EQ(commandsTo(dlg), c.commands);
        WinDestroyWindow(dlg);
    }
}

TEST_F(DialogInput, AcceleratorTableTurnsAltCharactersIntoCommandsOfTheFrame) {
    load();
    const HACCEL accel = WinLoadAccelTable(hab, NULLHANDLE, kAccel);
    ASSERT_TRUE(WinSetAccelTable(hab, accel, dlg));
    // Both cases of the letter have to match the table, giving the command 77 twice.
    driver.altChar('x').altChar('X');
    run();
    EXPECT_EQ(commandsTo(dlg), (std::vector<ULONG>{77, 77}));
    WinDestroyAccelTable(accel);
}

TEST_F(DialogInput, DisabledButtonTakesNoClick) {
    load();
    WinEnableControl(dlg, kApply, FALSE);
    driver.click(kApply);
    run();
    // The loop still ends through the message run() posts, so an empty list means the click was
    // ignored and not that the input was never played.
    EXPECT_TRUE(commandsTo(dlg).empty());
}

TEST_F(LayerTest, SystemMenuCloseReachesTheDialogAsCloseAndDismissesIt) {
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    driver.then([&] { WinPostMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPVOID); });
    EXPECT_EQ(WinProcessDlg(dlg), DID_CANCEL);
    // The system command must have been turned into WM_CLOSE, and that is the last message logged
    // before the dismissal.
    EXPECT_EQ(log().back().msg, static_cast<ULONG>(WM_CLOSE));
    WinDestroyWindow(dlg);
}

TEST_F(LayerTest, MessageBoxButtonsAndKeys) {
    struct Case {
        ULONG style;
        std::function<void(pm::testing::Driver&)> input;
        ULONG result;
    };
    const std::vector<Case> cases = {
        {MB_OK, [](auto& d) { d.key(VK_NEWLINE); }, MBID_OK},
        {MB_OKCANCEL | MB_ICONEXCLAMATION | MB_MOVEABLE, [](auto& d) { d.key(VK_NEWLINE); },
         MBID_OK},
        {MB_OKCANCEL | MB_ICONEXCLAMATION | MB_MOVEABLE, [](auto& d) { d.key(VK_ESC); },
         MBID_CANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION, [](auto& d) { d.key(VK_NEWLINE); }, MBID_YES},
        {MB_YESNO | MB_ICONEXCLAMATION, [](auto& d) { d.answerMessageBox(MBID_NO); }, MBID_NO},
        // Escape does nothing without a Cancel button; Return then answers.
        {MB_YESNO, [](auto& d) { d.key(VK_ESC).key(VK_NEWLINE); }, MBID_YES},
        {MB_OK, [](auto& d) { d.key(VK_ESC).key(VK_NEWLINE); }, MBID_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // WinMessageBox returns only when the box is answered, so the keys must be waiting
        // beforehand.
        c.input(driver);
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text", "Caption", 0, c.style),
                  c.result);
        // An action left over would spill into the next case. It also proves the Escape cases: had
        // Escape closed the box, the Return behind it would still be pending.
        EXPECT_EQ(driver.pendingActions(), 0u);
    }
}

TEST_F(LayerTest, StringsLoadWithinTheBufferGiven) {
    char buf[6];
    // Six bytes hold five characters and the closing null, and the count returned leaves the null
    // out.
    EXPECT_EQ(WinLoadString(hab, NULLHANDLE, 1, sizeof(buf), buf), 5);
    EXPECT_STREQ(buf, "Hello");
    char full[100];
    EXPECT_EQ(WinLoadString(hab, NULLHANDLE, 1, sizeof(full), full), 12);
    EXPECT_STREQ(full, "Hello, world");
    // An unknown id clears the buffer too, so the text of the load before it does not linger.
    EXPECT_EQ(WinLoadString(hab, NULLHANDLE, 999, sizeof(full), full), 0);
    EXPECT_STREQ(full, "");
}

TEST_F(LayerTest, WindowTextAndPositionsRoundTrip) {
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    WinSetDlgItemText(dlg, kLabel, "Status");
    char text[4];
    // The same rule as for strings: four bytes give three characters and a null.
    EXPECT_EQ(WinQueryWindowText(WinWindowFromID(dlg, kLabel), sizeof(text), text), 3);
    EXPECT_STREQ(text, "Sta");
    WinSetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(dlg, &swp));
    EXPECT_TRUE(swp.fl & SWP_MINIMIZE);
    // Only SWP_MOVE is given, so the zero width and height are not applied. A negative x has to
    // come back unchanged.
    WinSetWindowPos(dlg, HWND_TOP, -5, 7, 0, 0, SWP_MOVE);
    WinQueryWindowPos(dlg, &swp);
    EXPECT_EQ(swp.x, -5);
    EXPECT_EQ(swp.y, 7);
    RECTL r;
    WinQueryWindowRect(dlg, &r);
    // The window's own rectangle starts at 0, 0, so its right and top edges equal the width and
    // height.
    EXPECT_EQ(r.xRight, swp.cx);
    EXPECT_EQ(r.yTop, swp.cy);
    WinDestroyWindow(dlg);
}

} // namespace
