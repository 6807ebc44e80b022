// StartEvent with real child processes: the start record it hands to the
// layer, the handle it keeps, and the box a failed start shows.
#include "common/app_globals.h"
#include "events/event_data.h"
#include "launcher/launcher.h"
#include "shell/app_state.h"

#include "shell/start_record.h"

#include "pm/shell.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs StartEvent on ordinary programs, on the command processor and on starts that must fail, and
// compares the start record, the kept handle and the message box with fixed values. SetEvent fills
// the global CurEventData, StartEvent reads it and sets PrevEventHandle, and the handle leads to
// the record. RecordEnds, placed over the frame's procedure, collects finished programs here
// together with the window that was told. RunUntilEndOf waits on this list, which SetUp must empty
// because it outlives a test.
std::vector<std::pair<HWND, HAPP>>& ends() {
    static std::vector<std::pair<HWND, HAPP>> e;
    return e;
}

PFNWP frameProc = nullptr;

MRESULT RecordEnds(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_APPTERMINATENOTIFY) {
        ends().emplace_back(hwnd, LONGFROMMP(mp1));
        return nullptr;
    }
    return frameProc(hwnd, msg, mp1, mp2);
}

// Zeroes the event first, so fields such as CloseOnExit and StartMin have to be set after this
// call. Copying at most size - 1 bytes leaves the last byte zero: a longer string is cut but still
// terminated.
void SetEvent(PCSZ path, ULONG progCat, PCSZ title, PCSZ parms, ULONG detected) {
    std::memset(&CurEventData, 0, sizeof(CurEventData));
    std::strncpy(CurEventData.PathAndFile, path, sizeof(CurEventData.PathAndFile) - 1);
    std::strncpy(CurEventData.Description, title, sizeof(CurEventData.Description) - 1);
    std::strncpy(CurEventData.Parms, parms, sizeof(CurEventData.Parms) - 1);
    CurEventData.ProgCat = progCat;
    CurEventData.DetectedProgType = detected;
}

class Launcher : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        ::setenv("SHELL", "/bin/sh", 1);
        hAB = WinInitialize(0);
        hMQ = WinCreateMsgQueue(hAB, 0);
        window_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Panel", 0, 0, 0, 200, 100, NULLHANDLE,
                                  HWND_TOP, 300, nullptr, nullptr);
        ASSERT_NE(window_, NULLHANDLE);
        frameProc = WinSubclassWindow(window_, RecordEnds);
        ends().clear();
    }
    void TearDown() override {
        WinDestroyWindow(window_);
        WinDestroyMsgQueue(hMQ);
        WinTerminate(hAB);
        ResetAppState();
    }

    // Runs the loop until the program's end has reached the window; the
    // limit is a safety net for a broken start, not a measurement.
    bool RunUntilEndOf(HAPP happ) {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            pm::testing::pumpMessages();
            for (const auto& [hwnd, app] : ends()) {
                if (app == happ) {
                    // An end reported to another window gives false at once, without waiting for
                    // the time limit.
                    return hwnd == window_;
                }
            }
            // Checked after the search, so an end delivered by the last pump still counts.
            if (timer.elapsed() > 20000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }

    pm::testing::Driver driver_;
    HWND window_ = NULLHANDLE;
};

TEST_F(Launcher, StartsTheCommandProcessorForStarWithTheParameters) {
    // The "*" event is told by its program type; the path is not looked at.
    SetEvent("/bin/false", PROG_PM, "Shell Event", "-c 'exit 0'", PROGTYPE_COMMAND_PROCESSOR);
    CurEventData.CloseOnExit = 1;
    PrevEventHandle = 0;

    ASSERT_EQ(StartEvent(window_), TRUE);
    ASSERT_NE(PrevEventHandle, 0u);
    const pm::shell::StartRecord* r = pm::shell::startRecord(PrevEventHandle);
    ASSERT_NE(r, nullptr);
    // SetUp sets SHELL to /bin/sh, so this does not depend on the shell of whoever runs the tests.
    // The quoted 'exit 0' arrives as one word.
    EXPECT_EQ(r->command, (std::vector<std::string>{"/bin/sh", "-c", "exit 0"}));
    EXPECT_EQ(r->length, sizeof(PROGDETAILS));
    EXPECT_EQ(r->requestedCategory, PROG_PM);
    EXPECT_EQ(r->title, "Shell Event");
    EXPECT_EQ(r->swpFlags, 0x80u);
    EXPECT_EQ(r->insertBehind, HWND_TOP);
    EXPECT_EQ(r->notify, window_);
    EXPECT_EQ(r->switchRequests, 1);
    EXPECT_TRUE(RunUntilEndOf(PrevEventHandle));
    EXPECT_TRUE(driver_.messageBoxes().empty());
}

TEST_F(Launcher, StartMinimisedAddsTheMinimiseFlagAndOnlyThat) {
    SetEvent("/bin/true", PROG_PM, "Quiet", "", 3);
    ASSERT_EQ(StartEvent(window_), TRUE);
    // Kept aside because the second start overwrites PrevEventHandle.
    const HAPP normal = PrevEventHandle;
    CurEventData.StartMin = TRUE;
    ASSERT_EQ(StartEvent(window_), TRUE);
    const HAPP minimised = PrevEventHandle;
    ASSERT_NE(normal, minimised);

    const pm::shell::StartRecord* a = pm::shell::startRecord(normal);
    const pm::shell::StartRecord* b = pm::shell::startRecord(minimised);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->swpFlags, 0x80u);
    // 0x480 is 0x80 with the one bit 0x400 added; the rest matches the normal start.
    EXPECT_EQ(b->swpFlags, 0x480u);
    EXPECT_TRUE(b->minimized);
    EXPECT_EQ(a->command, b->command);
    EXPECT_EQ(a->command, (std::vector<std::string>{"/bin/true"}));
    // Handles are not taken off the list when found, so the two programs may end in either order.
    // Waiting for both lets the notices arrive while the window still exists.
    EXPECT_TRUE(RunUntilEndOf(normal));
    EXPECT_TRUE(RunUntilEndOf(minimised));
}

struct FailureCase {
    const char* path;
    const char* parms;
    const char* text;
};

class LauncherFailure : public Launcher, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LauncherFailure, ShowsTheBoxAndClearsTheHandle) {
    SetEvent(GetParam().path, PROG_PM, "Backup Job", GetParam().parms, 3);
    // Not zero, so that the check for 0 below proves the failed start cleared it.
    PrevEventHandle = 4242; // a handle from an earlier start
    driver_.answerMessageBox(MBID_OK);

    EXPECT_EQ(StartEvent(window_), FALSE);
    EXPECT_EQ(PrevEventHandle, 0u);
    ASSERT_EQ(driver_.messageBoxes().size(), 1u);
    const pm::testing::MessageBoxRecord& box = driver_.messageBoxes()[0];
    EXPECT_EQ(box.caption, "ATTENTION");
    EXPECT_EQ(box.text, GetParam().text);
    EXPECT_EQ(box.style, 0x20u);
    // The box belongs to the desktop although StartEvent was given window_.
    EXPECT_EQ(box.owner, HWND_DESKTOP);
    EXPECT_EQ(box.result, MBID_OK);
    // The queued answer has been used up, so the box was closed before StartEvent returned.
    EXPECT_EQ(driver_.pendingActions(), 0u) << "the box was not modal";
    EXPECT_TRUE(ends().empty());
}

// Each case fails for one reason: a file that does not exist, an unclosed quote in the parameters,
// a directory in place of a program. The second names a program that exists, so its code comes
// from the quote alone.
INSTANTIATE_TEST_SUITE_P(
    Reasons, LauncherFailure,
    ::testing::Values(FailureCase{"/nonexistent/BACKUP.EXE", "",
                                  "Error starting Backup Job\nrc = 0x0002"},
                      FailureCase{"/bin/true", "\"open", "Error starting Backup Job\nrc = 0x1f01"},
                      FailureCase{"/tmp", "", "Error starting Backup Job\nrc = 0x0005"}));

} // namespace
