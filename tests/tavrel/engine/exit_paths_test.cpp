// The Exit button, and how a SHUTDOWN run that reached its exit method is
// kept from also closing for a system shutdown by accident.
#include "recording_panel.h"

#include "engine/run_state.h"

#include <gtest/gtest.h>

using Timeline = std::vector<std::string>;

TEST(ExitCommand, AnsweredNoResumesARunningDelayWhereItStood) {
    RecordingPanel panel(EVENTMODE_STARTUP, {DelayFromStart("A", 5)});
    panel.exitAnswer = MBID_NO;
    panel.whileModal = [&] { panel.RunSeconds(10); };
    panel.Open();
    panel.Advance(2500);
    panel.ExitCommand();
    EXPECT_EQ(panel.questions, 1);
    EXPECT_TRUE(panel.tickRunning);
    panel.RunSeconds(4);
    EXPECT_EQ(
        panel.TimelineFrom(3),
        (Timeline{"2500ms exit command", "2500ms question", "13500ms status Delaying for 5 sec(s).",
                  "14500ms status Delaying for 5 sec(s).", "15500ms start A",
                  "15500ms status Starting Scheduled Event.", "15500ms post close",
                  "15500ms status All Enabled Events Started.", "15500ms closed"}));
}

TEST(ExitCommand, AnsweredYesClosesWithoutStartingAnything) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {DelayFromStart("A", 5)});
    panel.exitAnswer = MBID_YES;
    panel.Open();
    panel.Advance(2500);
    panel.ExitCommand();
    panel.RunSeconds(10);
    EXPECT_TRUE(panel.closed);
    EXPECT_TRUE(panel.StartedTitles().empty());
    // The user confirmed the shutdown and then ended the run: it still follows.
    EXPECT_EQ(ShutSystemDown, TRUE);
}

TEST(ExitCommand, ClosesWithoutAQuestionOnceEveryEventIsStarted) {
    PREFERENCE prefs = DefaultPrefs();
    prefs.CloseSUPOnExit = 0;
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent("A")}, prefs);
    panel.Open();
    panel.RunSeconds(2);
    ASSERT_EQ(AllEventsStarted, TRUE);
    panel.ExitCommand();
    EXPECT_EQ(panel.questions, 0);
    EXPECT_TRUE(panel.closed);
}

// A failed start followed only by disabled events: the remaining events are
// discounted and the tick is restarted, and the failure input reaches the
// exit method while the tick still runs. The exit method stops it, so no tick
// can post a close request while the user picks the dual boot.
TEST(ExitMethod, TickRunningAfterAFailedStartIsStoppedWhenTheExitMethodBegins) {
    PREFERENCE prefs = DefaultPrefs();
    prefs.ChooseSDMethod = TRUE;
    RecordingPanel panel(EVENTMODE_SHUTDOWN,
                         {WaitEvent("A"), WaitEvent("B"), Disabled(WaitEvent("X"))}, prefs);
    panel.failingStarts = {"B"};
    panel.methodChoice = EXIT_METHOD_DUAL_BOOT;
    panel.whileModal = [&] { panel.RunSeconds(5); };
    panel.Open();
    panel.Advance(1500);
    panel.EndProgramOf("A");
    panel.RunSeconds(10);
    EXPECT_EQ(panel.TimelineFrom(4),
              (Timeline{"1500ms end A", "2s start failed B", "2s post ended -1",
                        "2s status SHUTTING DOWN...", "2s exit method dialog", "7s dual boot"}));
    EXPECT_EQ(panel.closeRequests, 0);
    EXPECT_FALSE(panel.tickRunning);
    EXPECT_EQ(panel.dualBoots, 1);
}

// A failed last start in a SHUTDOWN run: its failure input leads to the exit
// method, which alone decides how the run ends.
struct FailedLastCase {
    BOOL prompt;
    USHORT sdMethod;
    ULONG choice;
    int dualBoots;
    bool closed;
    BOOL shutSystemDown;
};

class FailedLastShutdownStart : public ::testing::TestWithParam<FailedLastCase> {};

TEST_P(FailedLastShutdownStart, EndsOnlyAsTheExitMethodSays) {
    const FailedLastCase c = GetParam();
    PREFERENCE prefs = DefaultPrefs();
    prefs.ChooseSDMethod = c.prompt;
    prefs.SDMethod = c.sdMethod;
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, prefs);
    panel.failingStarts = {"A"};
    panel.methodChoice = c.choice;
    panel.Open();
    panel.RunSeconds(5);
    EXPECT_EQ(panel.dualBoots, c.dualBoots);
    EXPECT_EQ(panel.closed, c.closed);
    EXPECT_EQ(ShutSystemDown, c.shutSystemDown);
    EXPECT_EQ(AllEventsStarted, TRUE);
}

INSTANTIATE_TEST_SUITE_P(
    ExitMethod, FailedLastShutdownStart,
    ::testing::Values(FailedLastCase{FALSE, SDMETHOD_DUAL_BOOT, 0, 1, false, TRUE},
                      FailedLastCase{FALSE, SDMETHOD_SHUTDOWN, 0, 0, true, TRUE},
                      FailedLastCase{TRUE, 0, EXIT_METHOD_DUAL_BOOT, 1, false, TRUE},
                      FailedLastCase{TRUE, 0, 2, 0, false, FALSE},
                      FailedLastCase{TRUE, 0, EXIT_METHOD_SHUTDOWN, 0, true, TRUE}));

// A failed last start while an earlier program still runs: the run waits for
// that program, and its end leads to the exit method; no close request cuts
// the run short (it would shut down instead of the dual boot chosen).
TEST(ExitMethod, FailedLastStartWaitsForTheProgramsStillRunning) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {DelayFromStart("A", 0), DelayFromStart("B", 0)}, [] {
        PREFERENCE prefs = DefaultPrefs();
        prefs.SDMethod = SDMETHOD_DUAL_BOOT;
        return prefs;
    }());
    panel.failingStarts = {"B"};
    panel.Open();
    panel.RunSeconds(3);
    EXPECT_FALSE(panel.closed);
    EXPECT_EQ(panel.dualBoots, 0);
    EXPECT_EQ(NumOfEventsCompleted, 1);
    panel.EndProgramOf("A");
    EXPECT_EQ(panel.dualBoots, 1);
    EXPECT_EQ(panel.closeRequests, 0);
}

// After the dual boot was started, "No" to the exit question must not wake a
// tick that would find every event started and close for a shutdown.
TEST(ExitMethod, ExitAnsweredNoAfterTheDualBootStartedLeavesThePanelAsItWas) {
    PREFERENCE prefs = DefaultPrefs();
    prefs.SDMethod = SDMETHOD_DUAL_BOOT;
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, prefs);
    panel.exitAnswer = MBID_NO;
    panel.Open();
    panel.RunSeconds(1);
    panel.EndProgramOf("A");
    ASSERT_EQ(panel.dualBoots, 1);
    panel.ExitCommand();
    panel.RunSeconds(5);
    EXPECT_EQ(panel.questions, 1);
    EXPECT_FALSE(panel.tickRunning);
    EXPECT_EQ(panel.closeRequests, 0);
    EXPECT_EQ(panel.Status(), "SHUTTING DOWN...");
}
