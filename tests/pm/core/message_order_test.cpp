// The guarantees the programs rely on, as message sequences.
#include "pm/core/layer_fixture.h"

using namespace coretest;
using namespace std::chrono_literals;

namespace {

// Compares handles only and never asks the layer about them, so it also works for a window already
// destroyed. The result covers just the messages RecordingDlgProc chooses to log, plus any entries
// a test pushes itself.
std::vector<ULONG> messagesOf(HWND hwnd) {
    std::vector<ULONG> out;
    for (const Logged& l : log()) {
        if (l.hwnd == hwnd) {
            out.push_back(l.msg);
        }
    }
    return out;
}

TEST_F(LayerTest, DialogIsSetUpBeforeLoadReturns) {
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    ASSERT_NE(dlg, NULLHANDLE);
    // No loop has run yet, so WM_INITDLG must have been sent during the load and not posted.
    EXPECT_EQ(messagesOf(dlg), (std::vector<ULONG>{WM_INITDLG}));
    // The first tab stop has the focus after a set-up that left it alone.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, kOk));
    EXPECT_TRUE(WinIsWindowVisible(dlg));
    WinDestroyWindow(dlg);
}

TEST_F(LayerTest, PostedMessagesRunAfterTheMessageInHandInOrderAndBeforeTimers) {
    HWND dlg = NULLHANDLE;
    // Set before the dialog is loaded, because WM_INITDLG arrives inside WinLoadDlg and the timer
    // is started there.
    reaction() = [&](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (msg == WM_INITDLG) {
            WinStartTimer(hab, h, 1, 1000);
            return kDefault;
        }
        if (msg == WM_TIMER) {
            // Posted while handling the tick: both run before the next tick,
            // even though that tick is already due.
            WinPostMsg(h, WM_USER + 1, MPVOID, MPVOID);
            WinPostMsg(h, WM_USER + 2, MPVOID, MPVOID);
            // This entry is pushed by hand and never posted; it marks the end of the tick's
            // handler. If WinPostMsg dispatched at once, WM_USER + 1 would appear before it in the
            // log.
            log().push_back({h, WM_USER + 100, 0}); // still in hand
            return nullptr;
        }
        if (msg == WM_USER + 2) {
            // Dismissing on the second posted message ends the loop with 5, which WinProcessDlg
            // returns below.
            WinDismissDlg(h, 5);
        }
        return kDefault;
    };
    driver.advance(2500ms);
    dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    EXPECT_EQ(WinProcessDlg(dlg), 5u);
    EXPECT_EQ(messagesOf(dlg),
              (std::vector<ULONG>{WM_INITDLG, WM_TIMER, WM_USER + 100, WM_USER + 1, WM_USER + 2}));
    WinDestroyWindow(dlg);
}

TEST_F(LayerTest, TimerDeadlinesStayOnTheirGridWhateverTheSteps) {
    HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    WinStartTimer(hab, dlg, 1, 1000);
    std::vector<std::chrono::milliseconds> ticks;
    reaction() = [&](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (msg == WM_TIMER) {
            ticks.push_back(driver.now());
            // The fourth tick ends the loop, so the script must supply enough time for four ticks.
            if (ticks.size() == 4) {
                WinDismissDlg(h, 1);
            }
            return nullptr;
        }
        return kDefault;
    };
    // Uneven steps: a tick is due at 1000, 2000, 3000 and 4000 ms exactly,
    // and a late step (2950 -> 4100) produces one tick, not two.
    driver.advance(999ms).advance(1ms).advance(950ms).advance(50ms).advance(950ms).advance(1150ms);
    // The late tick at 4100 must not shift the grid. The next deadline is still 5000, which these
    // 900 ms reach exactly. A timer restarted from the late tick would wait until 5100, and the
    // fourth tick would not come.
    driver.advance(900ms);
    WinProcessDlg(dlg);
    EXPECT_EQ(ticks, (std::vector<std::chrono::milliseconds>{1000ms, 2000ms, 4100ms, 5000ms}));
    WinDestroyWindow(dlg);
}

TEST_F(LayerTest, ModalMessageBoxDispatchesTicksAndPostedMessagesOfOtherWindows) {
    const HWND panel =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    WinStartTimer(hab, panel, 1, 1000);
    // The tick's handler posts a further message, so the box has to dispatch both a timer and a
    // posted message for a window that is not its own.
    reaction() = [&](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (msg == WM_TIMER && h == panel) {
            WinPostMsg(panel, WM_USER + 7, MPVOID, MPVOID);
            return nullptr;
        }
        return kDefault;
    };
    // The tick comes before the answer, while the box is still up. No WinProcessDlg runs in this
    // test, so only the loop inside WinMessageBox can deliver the panel's messages.
    driver.advance(1000ms).answerMessageBox(MBID_OK);
    const ULONG answer = WinMessageBox(HWND_DESKTOP, panel, "Line one\nLine two", "ATTENTION", 0,
                                       MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(answer, MBID_OK);
    EXPECT_EQ(messagesOf(panel), (std::vector<ULONG>{WM_INITDLG, WM_TIMER, WM_USER + 7}));
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].caption, "ATTENTION");
    EXPECT_EQ(driver.messageBoxes()[0].text, "Line one\nLine two");
    EXPECT_EQ(driver.messageBoxes()[0].style, 0x20u);
    // The owner took no input while the box was up, and takes it again after.
    EXPECT_TRUE(WinIsWindowEnabled(panel));
    WinDestroyWindow(panel);
}

TEST_F(LayerTest, QuitPostedToThePanelReachesItAndEndsItsLoop) {
    const HWND panel =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    // Posted before any loop exists, so the message waits in the queue until WinProcessDlg starts.
    // It then passes through the panel's procedure like other messages, and the loop ends with
    // DID_ERROR, as no dismissal supplied a result.
    WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID);
    EXPECT_EQ(WinProcessDlg(panel), DID_ERROR);
    EXPECT_EQ(messagesOf(panel), (std::vector<ULONG>{WM_INITDLG, WM_QUIT}));
    EXPECT_TRUE(WinIsWindow(hab, panel)); // ending the loop does not destroy the panel
    WinDestroyWindow(panel);
}

TEST_F(LayerTest, QuitDuringANestedDialogEndsBothLoopsAndReachesThePanelOnce) {
    const HWND panel =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    ULONG inner = 0;
    // The quit is addressed to the panel, although the nested dialog's loop is the one expected to
    // be running when this step plays.
    driver.then([&] { WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID); });
    reaction() = [&](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (msg == WM_USER + 1 && h == panel) {
            // The nested loop runs inside the panel's handling of WM_USER + 1, so the panel's own
            // loop cannot continue until WinDlgBox returns. The quit must therefore end the inner
            // loop first.
            inner = WinDlgBox(HWND_DESKTOP, panel, RecordingDlgProc, NULLHANDLE, kOther, nullptr);
            return nullptr;
        }
        return kDefault;
    };
    WinPostMsg(panel, WM_USER + 1, MPVOID, MPVOID);
    WinProcessDlg(panel);
    EXPECT_EQ(inner, DID_ERROR);
    const auto panelMsgs = messagesOf(panel);
    // The inner loop must neither swallow the quit nor leave a second copy behind for the outer
    // one: the panel sees exactly one.
    EXPECT_EQ(std::count(panelMsgs.begin(), panelMsgs.end(), WM_QUIT), 1);
    WinDestroyWindow(panel);
}

TEST_F(LayerTest, DialogDestroyedInsideItsOwnLoopEndsTheLoop) {
    reaction() = [&](HWND h, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT {
        if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == kApply) {
            // The window is destroyed without WinDismissDlg, so no result is ever set. The loop
            // has to notice that its dialog is gone and return DID_ERROR, otherwise WinDlgBox
            // would wait forever.
            WinDestroyWindow(h);
            return nullptr;
        }
        return kDefault;
    };
    driver.click(kApply);
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr),
              DID_ERROR);
}

TEST_F(LayerTest, StaleHandlesAnswerNullOrFalse) {
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    // Fetched while the dialog is alive. The button is destroyed along with its parent, so its
    // handle goes stale without a call of its own.
    const HWND button = WinWindowFromID(dlg, kOk);
    WinDestroyWindow(dlg);
    // A new window may take the same slot; the old handles still find nothing.
    const HWND again =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    EXPECT_NE(again, dlg);
    EXPECT_FALSE(WinIsWindow(hab, dlg));
    EXPECT_FALSE(WinIsWindow(hab, button));
    EXPECT_FALSE(WinPostMsg(dlg, WM_USER, MPVOID, MPVOID));
    EXPECT_EQ(WinSendMsg(button, BM_QUERYCHECK, MPVOID, MPVOID), nullptr);
    EXPECT_FALSE(WinSetWindowText(dlg, "x"));
    EXPECT_EQ(WinWindowFromID(dlg, kOk), NULLHANDLE);
    EXPECT_FALSE(WinDestroyWindow(button));
    EXPECT_EQ(WinStartTimer(hab, dlg, 1, 1000), 0u);
    // Accelerator tables follow the same rule as windows: a second destroy fails. The last call
    // passes the live window, so its failure can come only from the stale table.
    const HACCEL accel = WinLoadAccelTable(hab, NULLHANDLE, kAccel);
    EXPECT_TRUE(WinDestroyAccelTable(accel));
    EXPECT_FALSE(WinDestroyAccelTable(accel));
    EXPECT_FALSE(WinSetAccelTable(hab, accel, again));
    WinDestroyWindow(again);
}

TEST_F(LayerTest, WindowsDieWithTheQueueAndTheAnchorBlockEndsTheSession) {
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    EXPECT_TRUE(WinDestroyMsgQueue(hmq));
    EXPECT_FALSE(WinIsWindow(hab, dlg));
    EXPECT_EQ(messagesOf(dlg), (std::vector<ULONG>{WM_INITDLG, WM_DESTROY}));
    EXPECT_FALSE(WinDestroyMsgQueue(hmq));
    // TearDown destroys hmq, so the member must hold a live queue again by the end of the test.
    hmq = WinCreateMsgQueue(hab, 0);
}

} // namespace

namespace {

// A plain TEST and not the fixture, because it has to start and end two sessions itself. The
// driver is made first, as in the fixture, and it and the resource module outlive both sessions.
TEST(LayerSessions, HandlesOfAnEndedSessionFindNothingInTheNext) {
    pm::testing::Driver driver;
    const pm::ResourceModule module{coretest::resources()};
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    const HWND old = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, coretest::RecordingDlgProc, NULLHANDLE,
                                coretest::kDialog, nullptr);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);

    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    const HWND now = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, coretest::RecordingDlgProc, NULLHANDLE,
                                coretest::kDialog, nullptr);
    // The second session repeats the same steps as the first, so a handle scheme that started
    // afresh for each session would hand out the same value here.
    EXPECT_NE(now, old);
    EXPECT_FALSE(WinIsWindow(hab, old));
    EXPECT_FALSE(WinPostMsg(old, WM_APPTERMINATENOTIFY, MPFROMLONG(1), MPVOID));
    WinDestroyWindow(now);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

} // namespace
