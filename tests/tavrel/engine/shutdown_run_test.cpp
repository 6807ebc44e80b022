// SHUTDOWN runs: waiting for the program ends, and the exit method.
#include "recording_panel.h"

#include "engine/run_state.h"

#include <gtest/gtest.h>

using Timeline = std::vector<std::string>;

namespace {

PREFERENCE ExitBy(USHORT sdMethod) {
    PREFERENCE prefs = DefaultPrefs();
    prefs.SDMethod = sdMethod;
    return prefs;
}

PREFERENCE Prompting() {
    PREFERENCE prefs = DefaultPrefs();
    prefs.ChooseSDMethod = TRUE;
    return prefs;
}

} // namespace

TEST(ShutdownRun, EmptyRunGoesToTheExitMethodOneSecondAfterReady) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {Disabled(WaitEvent("X"))});
    panel.Open();
    panel.RunSeconds(3);
    EXPECT_EQ(
        panel.Timeline(),
        (Timeline{"0s status Ready!", "1s post ended 0", "1s status All Enabled Events Started.",
                  "1s status SHUTTING DOWN...", "1s post close", "1s closed"}));
    EXPECT_EQ(ShutSystemDown, TRUE);
}

TEST(ShutdownRun, WaitsForTheLastProgramToEndThenShutsDown) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A"), WaitEvent("B")});
    panel.Open();
    panel.Advance(1500);
    panel.EndProgramOf("A");
    panel.RunSeconds(4);
    EXPECT_EQ(panel.StartedTitles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(panel.Status(), "Starting Scheduled Event.");
    EXPECT_FALSE(panel.tickRunning);
    EXPECT_EQ(panel.closeRequests, 0);

    const std::size_t before = panel.Timeline().size();
    panel.EndProgramOf("B");
    EXPECT_EQ(panel.TimelineFrom(before),
              (Timeline{"5500ms end B", "5500ms status SHUTTING DOWN...", "5500ms post close",
                        "5500ms closed"}));
    EXPECT_EQ(ShutSystemDown, TRUE);
}

TEST(ShutdownRun, EndOfAProgramStartedBeforeTheMostRecentIsNotCounted) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {DelayFromStart("A", 0), DelayFromStart("B", 0)});
    panel.Open();
    panel.RunSeconds(2);
    panel.EndProgramOf("B");
    panel.EndProgramOf("A");
    panel.RunSeconds(3);
    EXPECT_EQ(NumOfEventsCompleted, 1);
    EXPECT_EQ(panel.Status(), "Starting Scheduled Event.");
    EXPECT_FALSE(panel.closed);
}

// Without the prompt, 1106 shuts the system down and every other value of
// SDMethod starts the dual boot, without looking whether it is installed.
struct MethodCase {
    USHORT sdMethod;
    int closeRequests;
    int dualBoots;
};

class ExitWithoutPrompt : public ::testing::TestWithParam<MethodCase> {};

TEST_P(ExitWithoutPrompt, FollowsSDMethod) {
    const MethodCase c = GetParam();
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, ExitBy(c.sdMethod));
    panel.Open();
    panel.RunSeconds(1);
    panel.EndProgramOf("A");
    panel.RunSeconds(5);
    EXPECT_EQ(panel.closeRequests, c.closeRequests);
    EXPECT_EQ(panel.dualBoots, c.dualBoots);
    EXPECT_EQ(panel.closed, c.closeRequests > 0);
    EXPECT_EQ(panel.methodDialogs, 0);
}

INSTANTIATE_TEST_SUITE_P(ShutdownRun, ExitWithoutPrompt,
                         ::testing::Values(MethodCase{SDMETHOD_SHUTDOWN, 1, 0},
                                           MethodCase{SDMETHOD_DUAL_BOOT, 0, 1},
                                           MethodCase{0, 0, 1}));

TEST(ShutdownRun, EndOfTheDualBootProgramClosesThePanelWhenSoSet) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {}, ExitBy(SDMETHOD_DUAL_BOOT));
    panel.Open();
    panel.RunSeconds(2);
    ASSERT_EQ(panel.dualBoots, 1);
    EXPECT_FALSE(panel.closed);
    panel.EndProgram(RecordingPanel::kDualBootApp);
    EXPECT_TRUE(panel.closed);
}

TEST(ShutdownRun, StatusReadsShuttingDownWhileTheExitMethodDialogIsOpen) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, Prompting());
    std::string statusWhileOpen;
    panel.whileModal = [&] { statusWhileOpen = panel.Status(); };
    panel.methodChoice = EXIT_METHOD_SHUTDOWN;
    panel.Open();
    panel.RunSeconds(1);
    panel.EndProgramOf("A");
    EXPECT_EQ(statusWhileOpen, "SHUTTING DOWN...");
    EXPECT_EQ(panel.methodDialogs, 1);
    EXPECT_TRUE(panel.closed);
    EXPECT_EQ(panel.dualBoots, 0);
    EXPECT_EQ(ShutSystemDown, TRUE);
}

TEST(ShutdownRun, DualBootChosenInTheDialogKeepsThePanelOpen) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, Prompting());
    panel.methodChoice = EXIT_METHOD_DUAL_BOOT;
    panel.Open();
    panel.RunSeconds(1);
    panel.EndProgramOf("A");
    panel.RunSeconds(5);
    EXPECT_EQ(panel.dualBoots, 1);
    EXPECT_EQ(hApp, RecordingPanel::kDualBootApp);
    EXPECT_EQ(panel.closeRequests, 0);
    EXPECT_EQ(panel.Status(), "SHUTTING DOWN...");
}

TEST(ShutdownRun, DialogClosedWithoutAChoiceWithdrawsTheShutdown) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, Prompting());
    panel.methodChoice = 2;
    panel.exitAnswer = MBID_YES;
    panel.Open();
    panel.RunSeconds(1);
    panel.EndProgramOf("A");
    panel.RunSeconds(5);
    EXPECT_EQ(panel.Status(), "SHUTDOWN ABORTED!");
    EXPECT_EQ(ShutSystemDown, FALSE);
    EXPECT_FALSE(panel.closed);
    EXPECT_EQ(panel.dualBoots, 0);

    panel.ExitCommand();
    EXPECT_EQ(panel.questions, 1);
    EXPECT_TRUE(panel.closed);
    EXPECT_EQ(ShutSystemDown, FALSE);
}

// Disabled events after a successful start are taken out of a SHUTDOWN run:
// counted as started, no end would ever be counted for them and the run
// would never reach its exit method by itself.
TEST(ShutdownRun, DisabledEventsBetweenStartsAreDiscounted) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN,
                         {WaitEvent("A"), Disabled(WaitEvent("X")), WaitEvent("B")});
    panel.Open();
    panel.RunSeconds(1);
    EXPECT_EQ(TotalEvents, 2);
    EXPECT_EQ(NumOfEventsStarted, 1);
    EXPECT_STREQ(CurEventData.Description, "B");
    EXPECT_EQ(panel.Status(), "Loading Next Event.");
    panel.EndProgramOf("A");
    panel.RunSeconds(1);
    panel.EndProgramOf("B");
    EXPECT_EQ(panel.StartedTitles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(panel.Timeline().back(), "2s closed");
    EXPECT_EQ(panel.Timeline().at(panel.Timeline().size() - 3), "2s status SHUTTING DOWN...");
}

TEST(ShutdownRun, TrailingDisabledEventsLeaveTheRunWaitingForTheLastEnd) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN,
                         {WaitEvent("A"), Disabled(WaitEvent("X")), Disabled(WaitEvent("Y"))},
                         ExitBy(SDMETHOD_DUAL_BOOT));
    panel.Open();
    panel.RunSeconds(6);
    EXPECT_EQ(panel.Timeline(),
              (Timeline{"0s status Ready!", "1s start A", "1s status Starting Scheduled Event."}));
    EXPECT_EQ(TotalEvents, 1);
    EXPECT_FALSE(panel.tickRunning);
    EXPECT_EQ(AllEventsStarted, FALSE);

    panel.EndProgramOf("A");
    EXPECT_EQ(panel.TimelineFrom(3),
              (Timeline{"6s end A", "6s status SHUTTING DOWN...", "6s dual boot"}));
    EXPECT_EQ(panel.closeRequests, 0);
}

// The hold on shutdown lasts while any program of the run may still work,
// and is given up when the exit method begins, before it is chosen.
TEST(ShutdownRun, InhibitorIsGivenUpWhenTheExitMethodBegins) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A"), WaitEvent("B")}, Prompting());
    int releasesWhileChoosing = -1;
    panel.whileModal = [&] { releasesWhileChoosing = panel.inhibitorReleases; };
    panel.methodChoice = EXIT_METHOD_DUAL_BOOT;
    panel.Open();
    panel.RunSeconds(1);
    panel.EndProgramOf("A");
    panel.RunSeconds(3);
    ASSERT_EQ(panel.StartedTitles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(panel.inhibitorReleases, 0) << "given up while B still runs";
    panel.EndProgramOf("B");
    EXPECT_EQ(releasesWhileChoosing, 1);
    EXPECT_EQ(panel.dualBoots, 1);
}
