// Dialog 300 played in-process on a test clock: the scheduler's effects as
// they show on the panel's controls, the choices of its start-up, and the
// messages it answers.
#include "common/app_globals.h"
#include "engine/engine_panel.h"
#include "engine/run_state.h"
#include "events/event_container.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"
#include "launcher/launcher.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"
#include "shell/app_state.h"
#include "shell/run_mode.h"
#include "tavrel/engine/recording_panel.h"
#include "tavrel/engine/scoped_variable.h"

#include "pm/container.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kConfirmation[] = "Are you sure that you want to close\n"
                                 "all windows and active programs and\n"
                                 "shutdown your system?  Select OK\n"
                                 "to continue shutdown.  Select Cancel\n"
                                 "to end this task.";

// For a test's waitReal step: the end of the most recently started program
// (a real child process) has come back to the panel as
// WM_APPTERMINATENOTIFY with its handle. Every test that starts a program
// waits for its end, so that no end is left to arrive in a later test.
bool ProgramEndReachedThePanel() {
    pm::testing::pumpMessages();
    return PrevEventEnded == TRUE;
}

PREFERENCE Prefs(BOOL panelMin, USHORT closeOnExit, BOOL choose = FALSE) {
    PREFERENCE p = DefaultPrefs();
    p.PanelMin = panelMin;
    p.CloseSUPOnExit = closeOnExit;
    p.ChooseSDMethod = choose;
    return p;
}

// Each test runs in an empty directory of its own, where it writes the list
// and preference files the panel reads.
class EnginePanel : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        home_ = fs::current_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("tavrel-panel-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
        driver.setScreenSize(1024, 768);
    }
    void TearDown() override {
        fs::current_path(home_);
        fs::remove_all(dir_);
        ResetAppState();
    }

    static void WriteList(const char* file, const std::vector<EVENTDATA>& events) {
        std::ofstream out(file, std::ios::binary);
        for (const EVENTDATA& event : events) {
            BYTE record[EVENT_RECORD_SIZE];
            EncodeEventRecord(event, record, TitleBreaks::Translate);
            out.write(reinterpret_cast<const char*>(record), sizeof record);
        }
    }
    static void WritePrefs(const PREFERENCE& prefs, std::size_t bytes = PREF_RECORD_SIZE) {
        BYTE record[PREF_RECORD_SIZE];
        EncodePrefRecord(prefs, record);
        std::ofstream("PREF.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(record), static_cast<std::streamsize>(bytes));
    }

    // Loads the panel for a run and runs its loop to the end, as the entry
    // point does, but without the hand-off to the shutdown process.
    void Run(USHORT mode) {
        EventMode = mode;
        hAB = WinInitialize(0);
        hMQ = WinCreateMsgQueue(hAB, 0);
        panel = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, EventEngineControl, NULLHANDLE, DLG_ENGINE,
                           nullptr);
        ASSERT_NE(panel, NULLHANDLE);
        WinProcessDlg(panel);
        WinDestroyWindow(panel);
        WinDestroyMsgQueue(hMQ);
        WinTerminate(hAB);
    }

    std::string Text(ULONG id) const {
        char text[200] = {};
        WinQueryDlgItemText(panel, id, sizeof text, text);
        return text;
    }
    std::string Status() const { return Text(ID_ENGINE_STATUS); }
    // The title of the record that has every bit of `emphasis`, "" for none.
    std::string Marked(ULONG emphasis) const {
        auto record = static_cast<PUSERRECORD>(
            PVOIDFROMMR(WinSendDlgItemMsg(panel, ID_EVENT_CONTAINER, CM_QUERYRECORDEMPHASIS,
                                          MPFROMP(RecordOrder(CMA_FIRST)), MPFROMLONG(emphasis))));
        return record ? record->Description : "";
    }
    std::string Current() const {
        const std::string selected = Marked(CRA_SELECTED);
        EXPECT_EQ(Marked(CRA_CURSORED), selected) << "selection and cursor part";
        return selected;
    }

    pm::testing::Driver driver;
    pm::ResourceModule module{tavrel::resources()};
    HWND panel = NULLHANDLE;

  private:
    fs::path home_;
    fs::path dir_;
};

TEST_F(EnginePanel, StartupRunShowsItsListAndWalksItOnTheTick) {
    WritePrefs(Prefs(FALSE, 0));
    WriteList("STARTUP.DAT", {DelayFromStart("First", 0), Disabled(DelayFromStart("Second", 0)),
                              DelayFromStart("Third", 2)});
    driver
        .then([&] {
            EXPECT_EQ(Text(ID_ENGINE_TITLE), "List of STARTUP Events");
            EXPECT_EQ(Status(), "Ready!");
            EXPECT_EQ(Current(), "First");
            EXPECT_EQ(PrevEventHandle, 0u);
        })
        .advance(1000ms)
        .then([&] {
            // First started; the cursor passed over the disabled Second.
            EXPECT_NE(PrevEventHandle, 0u);
            EXPECT_FALSE(PrevEventEnded);
            EXPECT_EQ(Status(), "Loading Next Event.");
            EXPECT_EQ(Current(), "Third");
        })
        .waitReal(ProgramEndReachedThePanel, 20s)
        .advance(1000ms)
        .then([&] { EXPECT_EQ(Status(), "Delaying for 2 sec(s)."); })
        .advance(1000ms)
        .then([&] {
            EXPECT_EQ(Status(), "All Enabled Events Started.");
            EXPECT_EQ(Current(), "Third");
        })
        .waitReal(ProgramEndReachedThePanel, 20s)
        // Without CloseSUPOnExit the panel waits for Exit, which asks nothing.
        .click(ID_ENGINE_EXIT);
    Run(EVENTMODE_STARTUP);
    EXPECT_TRUE(driver.messageBoxes().empty());
    EXPECT_EQ(NumOfEventsStarted, 3);
    for (PEVENTDATA slot : EventData) {
        EXPECT_EQ(slot, nullptr) << "the close frees every event";
    }
}

TEST_F(EnginePanel, ShutdownRunIsConfirmedFirstAndExitAsksBeforeClosing) {
    WritePrefs(Prefs(FALSE, 1));
    WriteList("SHUTDOWN.DAT", {DelayFromStart("Only", 5)});
    driver.answerMessageBox(MBID_OK)
        .then([&] {
            EXPECT_TRUE(ShutSystemDown);
            EXPECT_EQ(Text(ID_ENGINE_TITLE), "List of SHUTDOWN Events");
            EXPECT_EQ(Status(), "Ready!");
            EXPECT_EQ(Current(), "Only");
        })
        .click(ID_ENGINE_EXIT)
        .answerMessageBox(MBID_YES);
    Run(EVENTMODE_SHUTDOWN);
    ASSERT_EQ(driver.messageBoxes().size(), 2u);
    const auto& confirm = driver.messageBoxes()[0];
    EXPECT_EQ(confirm.caption, "Tavrel : Desktop");
    EXPECT_EQ(confirm.text, kConfirmation);
    EXPECT_EQ(confirm.style, 0x4021u);
    EXPECT_EQ(confirm.owner, panel);
    const auto& question = driver.messageBoxes()[1];
    EXPECT_EQ(question.caption, "ATTENTION");
    EXPECT_EQ(question.text, "Are You Sure You Want To Exit?\n");
    EXPECT_EQ(question.style, 0x24u);
    EXPECT_EQ(question.owner, panel);
    EXPECT_EQ(PrevEventHandle, 0u) << "nothing was started";
    // Ending the run by Exit leaves the confirmed shutdown in force.
    EXPECT_TRUE(ShutSystemDown);
}

TEST_F(EnginePanel, CancelledConfirmationEndsTheProcessWithoutReadingAnything) {
    WritePrefs(Prefs(FALSE, 1, TRUE));
    WriteList("SHUTDOWN.DAT", {DelayFromStart("One", 0), DelayFromStart("Two", 0)});
    driver.answerMessageBox(MBID_CANCEL);
    std::string program = "tavrel";
    std::string mode = "-SHUTDOWN";
    char* argv[] = {program.data(), mode.data(), nullptr};
    EXPECT_EQ(TavrelMain(2, argv), 0);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].caption, "Tavrel : Desktop");
    EXPECT_EQ(driver.messageBoxes()[0].owner, hWndFrame);
    // No shutdown follows, so the entry point starts no shutdown process.
    EXPECT_FALSE(ShutSystemDown);
    EXPECT_EQ(TotalEvents, 0) << "the list was not loaded";
    EXPECT_EQ(PrefData.SDMethod, 0) << "the preferences were not read";
    EXPECT_EQ(PrefData.ChooseSDMethod, 0u);
}

TEST_F(EnginePanel, EscapeAndANoToTheExitQuestionLeaveADelayRunning) {
    WritePrefs(Prefs(FALSE, 0));
    WriteList("STARTUP.DAT", {DelayFromStart("Later", 3)});
    driver.advance(1000ms)
        .then([&] { EXPECT_EQ(Status(), "Delaying for 3 sec(s)."); })
        .key(VK_ESC)
        .click(ID_ENGINE_EXIT)
        .answerMessageBox(MBID_NO)
        .then([&] {
            EXPECT_EQ(TimeOfDelay, 1) << "the delay keeps its count";
            EXPECT_EQ(PrevEventHandle, 0u);
        })
        .advance(1000ms)
        .advance(1000ms)
        .then([&] {
            EXPECT_NE(PrevEventHandle, 0u) << "the third second starts the event";
            EXPECT_EQ(Status(), "All Enabled Events Started.");
        })
        .waitReal(ProgramEndReachedThePanel, 20s)
        // Every event is started: Exit no longer asks.
        .click(ID_ENGINE_EXIT);
    Run(EVENTMODE_STARTUP);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].result, MBID_NO);
}

// Counts the texts set on a control, then lets it go on as before.
PFNWP g_statusProc = nullptr;
int g_statusSets = 0;
MRESULT CountTextSets(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_SETWINDOWPARAMS) {
        ++g_statusSets;
    }
    return g_statusProc(hwnd, msg, mp1, mp2);
}

// Every tick of a delay reports the same status; the line is not set again,
// so a waiting panel does not redraw it, and wake the display, each second.
TEST_F(EnginePanel, AWaitingPanelLeavesAnUnchangedStatusAlone) {
    WritePrefs(Prefs(FALSE, 1));
    WriteList("STARTUP.DAT", {DelayFromStart("Far", 10)});
    g_statusSets = 0;
    driver.advance(1000ms)
        .then([&] {
            g_statusProc =
                WinSubclassWindow(WinWindowFromID(panel, ID_ENGINE_STATUS), CountTextSets);
        })
        .advance(1000ms)
        .advance(1000ms)
        .advance(1000ms)
        .then([&] {
            EXPECT_EQ(TimeOfDelay, 4);
            EXPECT_EQ(Status(), "Delaying for 10 sec(s).");
            EXPECT_EQ(g_statusSets, 0);
            WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID);
        });
    Run(EVENTMODE_STARTUP);
}

// Where the panel opens and what preferences the run uses, with and without
// a readable PREF.DAT. Every case is an empty STARTUP run with
// CloseSUPOnExit, which closes by itself on its first tick.
struct PlacementCase {
    const char* name;
    std::optional<PREFERENCE> written;
    std::size_t bytes;
    bool reported; // a PREF.DAT cut short is reported before the defaults apply
    bool minimised;
    PREFERENCE used;
};

PREFERENCE Distinct(BOOL panelMin) {
    PREFERENCE p{TRUE, SDMETHOD_DUAL_BOOT, panelMin, 1, 1};
    return p;
}

class PanelPlacement : public EnginePanel, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PanelPlacement, FollowsPanelMin) {
    const PlacementCase& c = GetParam();
    if (c.written) {
        WritePrefs(*c.written, c.bytes);
    }
    if (c.reported) {
        driver.answerMessageBox(MBID_OK);
    }
    driver
        .then([&] {
            SWP swp{};
            WinQueryWindowPos(panel, &swp);
            EXPECT_EQ((swp.fl & SWP_MINIMIZE) != 0, c.minimised);
            if (!c.minimised) {
                EXPECT_EQ(swp.x, (1024 - swp.cx) / 2);
                EXPECT_EQ(swp.y, (768 - swp.cy) / 2);
            }
            EXPECT_EQ(Status(), "Ready!");
        })
        .advance(1000ms);
    Run(EVENTMODE_STARTUP);
    EXPECT_EQ(driver.messageBoxes().size(), c.reported ? 1u : 0u);
    EXPECT_EQ(PrefData.ChooseSDMethod, c.used.ChooseSDMethod);
    EXPECT_EQ(PrefData.SDMethod, c.used.SDMethod);
    EXPECT_EQ(PrefData.PanelMin, c.used.PanelMin);
    EXPECT_EQ(PrefData.CloseSUPOnExit, c.used.CloseSUPOnExit);
    EXPECT_EQ(PrefData.IconSize, c.used.IconSize);
    if (!c.written) {
        EXPECT_FALSE(fs::exists("PREF.DAT")) << "the defaults are not written";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EnginePanel, PanelPlacement,
    ::testing::Values(
        PlacementCase{"NoFile", std::nullopt, 0, false, true, DefaultPrefs()},
        PlacementCase{"ShortFile", Distinct(FALSE), 9, true, true, DefaultPrefs()},
        PlacementCase{"Centred", Distinct(FALSE), PREF_RECORD_SIZE, false, false, Distinct(FALSE)},
        PlacementCase{"Minimised", Distinct(TRUE), PREF_RECORD_SIZE, false, true, Distinct(TRUE)}),
    [](const auto& param) { return std::string(param.param.name); });

// A start that fails posts the handle -1 to the panel; it must come back as
// the same handle, count as the end of the last event, and so bring a
// SHUTDOWN run to its exit method and dialog 1200.
struct ExitChoiceCase {
    const char* name;
    bool closeDialog; // else choose System ShutDown
    const char* statusAfter;
    BOOL shutdownAfter;
};

class FailedLastStart : public EnginePanel, public ::testing::WithParamInterface<ExitChoiceCase> {
  protected:
    ScopedVariable noShell_{"OS2_SHELL", nullptr};
};

TEST_P(FailedLastStart, LeadsToTheExitMethodDialog) {
    const ExitChoiceCase& c = GetParam();
    WritePrefs(Prefs(FALSE, 1, TRUE));
    EVENTDATA broken = DelayFromStart("Broken", 0);
    std::strcpy(broken.PathAndFile, "/nonexistent/tavrel-test-program");
    WriteList("SHUTDOWN.DAT", {broken});
    driver.answerMessageBox(MBID_OK)
        .advance(1000ms)
        .answerMessageBox(MBID_OK) // the launcher's error box
        .then([&] {
            const HWND dialog = pm::testing::Driver::activeModal();
            ASSERT_EQ(WinQueryWindowUShort(dialog, QWS_ID), DLG_SDMETHOD);
            EXPECT_EQ(Status(), "SHUTTING DOWN...");
            EXPECT_EQ(NumOfEventsCompleted, 1);
            if (c.closeDialog) {
                WinPostMsg(dialog, WM_CLOSE, MPVOID, MPVOID);
            } else {
                WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(ID_SD_SYSTEM), MPVOID);
            }
        });
    if (c.closeDialog) {
        // The panel stays open at "SHUTDOWN ABORTED!" until Exit.
        driver.then([&] { EXPECT_EQ(Status(), c.statusAfter); }).click(ID_ENGINE_EXIT);
    }
    Run(EVENTMODE_SHUTDOWN);
    ASSERT_EQ(driver.messageBoxes().size(), 2u);
    EXPECT_EQ(driver.messageBoxes()[1].text.rfind("Error starting Broken\nrc = 0x", 0), 0u);
    EXPECT_EQ(ShutSystemDown, c.shutdownAfter);
}

INSTANTIATE_TEST_SUITE_P(EnginePanel, FailedLastStart,
                         ::testing::Values(ExitChoiceCase{"Closed", true, "SHUTDOWN ABORTED!",
                                                          FALSE},
                                           ExitChoiceCase{"SystemShutDown", false, "", TRUE}),
                         [](const auto& param) { return std::string(param.param.name); });

// Records no editor writes, run for real: a record of zeros names no program
// and must start nothing (no command processor in a terminal), and records
// with one title each run once, in order. Every start here fails, so each
// attempt shows as the launcher's error box, with the title it was made for.
struct OddListCase {
    const char* name;
    std::vector<EVENTDATA> list;
    std::vector<std::string> errors; // after the confirmation, in order
};

class OddListRun : public EnginePanel, public ::testing::WithParamInterface<OddListCase> {};

TEST_P(OddListRun, StartsNothingTwiceAndNothingFromAnEmptyName) {
    const OddListCase& c = GetParam();
    WriteList("SHUTDOWN.DAT", c.list);
    driver.answerMessageBox(MBID_OK);
    for (std::size_t i = 0; i < c.errors.size(); ++i) {
        driver.advance(1000ms).answerMessageBox(MBID_OK);
    }
    Run(EVENTMODE_SHUTDOWN);
    std::vector<std::string> shown;
    for (std::size_t i = 1; i < driver.messageBoxes().size(); ++i) {
        shown.push_back(driver.messageBoxes()[i].text);
    }
    EXPECT_EQ(shown, c.errors);
    EXPECT_EQ(PrevEventHandle, 0u) << "a program was started";
    EXPECT_EQ(ShutSystemDown, TRUE) << "the run did not reach its exit method";
}

EVENTDATA Missing(const char* title, const char* path) {
    EVENTDATA e = DelayFromStart(title, 0);
    std::strcpy(e.PathAndFile, path);
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    EnginePanel, OddListRun,
    ::testing::Values(
        OddListCase{"Zeros",
                    {EVENTDATA{}, EVENTDATA{}},
                    {"Error starting \nrc = 0x0002", "Error starting :2\nrc = 0x0002"}},
        OddListCase{"EmptyNameOfTheCommandProcessorType",
                    {[] {
                        EVENTDATA e = Missing("Shell", "");
                        e.DetectedProgType = PROGTYPE_COMMAND_PROCESSOR;
                        return e;
                    }()},
                    {"Error starting Shell\nrc = 0x0002"}},
        OddListCase{"SameTitles",
                    {Missing("Same", "/nonexistent/one"), Missing("Same", "/nonexistent/two")},
                    {"Error starting Same\nrc = 0x0002", "Error starting Same:2\nrc = 0x0002"}}),
    [](const auto& param) { return std::string(param.param.name); });

// A preferred dual boot where there is none: the run says so and offers the
// system shutdown, instead of sitting at "SHUTTING DOWN..." without a word.
class DualBootMissing : public EnginePanel, public ::testing::WithParamInterface<ULONG> {
  protected:
    ScopedVariable noShell_{"OS2_SHELL", nullptr};
};

TEST_P(DualBootMissing, OffersTheSystemShutdown) {
    const ULONG answer = GetParam();
    PREFERENCE prefs = Prefs(FALSE, 1);
    prefs.SDMethod = SDMETHOD_DUAL_BOOT;
    WritePrefs(prefs);
    driver.answerMessageBox(MBID_OK).advance(1000ms).answerMessageBox(answer);
    if (answer == MBID_NO) {
        driver.then([this] { EXPECT_EQ(Status(), "SHUTDOWN ABORTED!"); }).click(ID_ENGINE_EXIT);
    }
    Run(EVENTMODE_SHUTDOWN);
    ASSERT_EQ(driver.messageBoxes().size(), 2u);
    const auto& box = driver.messageBoxes()[1];
    EXPECT_EQ(box.text, "Dual Boot can't be started.\nShutdown the system instead?");
    EXPECT_EQ(box.caption, "ATTENTION");
    EXPECT_EQ(box.style, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_EQ(ShutSystemDown, answer == MBID_YES ? TRUE : FALSE);
    EXPECT_FALSE(driver.starved());
}

INSTANTIATE_TEST_SUITE_P(EnginePanel, DualBootMissing, ::testing::Values(MBID_YES, MBID_NO),
                         [](const auto& param) {
                             return std::string(param.param == MBID_YES ? "Yes" : "No");
                         });

} // namespace
