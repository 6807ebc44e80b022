// SHUTDOWN runs: waiting for the program ends, and the exit method.
#include "recording_panel.h"

#include "engine/run_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

using Timeline = std::vector<std::string>;

namespace {

// Plays whole SHUTDOWN runs on a RecordingPanel, whose clock moves when a test advances it. A test
// sets the answers and failures it needs, opens the panel, then alternates between letting time
// pass and ending programs by title. The panel's timeline, its counters and the engine's globals,
// such as ShutSystemDown, show what happened and in which order. The common thread is that the
// exit method waits for the programs that were started, and that a system shutdown closes the
// panel while a dual boot leaves it open.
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
    // The one event is disabled, so nothing is started and no program end can be waited for; the
    // first tick has to finish the run itself.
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
    // A starts at 1 s and ends between two ticks, at 1500 ms. The four seconds that follow start B
    // and bring the clock to 5500 ms, the time seen in the timeline below.
    panel.Advance(1500);
    panel.EndProgramOf("A");
    panel.RunSeconds(4);
    EXPECT_EQ(panel.StartedTitles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(panel.Status(), "Starting Scheduled Event.");
    // With the last event started the tick is off, so from here the run can go on only through the
    // message that B has ended.
    EXPECT_FALSE(panel.tickRunning);
    EXPECT_EQ(panel.closeRequests, 0);

    // Taken before the end of B, so that the comparison covers just what that end sets off, all of
    // it within the same moment.
    const std::size_t before = panel.Timeline().size();
    panel.EndProgramOf("B");
    EXPECT_EQ(panel.TimelineFrom(before),
              (Timeline{"5500ms end B", "5500ms status SHUTTING DOWN...", "5500ms post close",
                        "5500ms closed"}));
    EXPECT_EQ(ShutSystemDown, TRUE);
}

// Every SHUTDOWN list reaches its exit method exactly once, and only when
// every program it started has ended, whatever the start protocols, delays
// of 0 s, disabled events and failed starts, and in whichever order the
// programs end. Counting only the most recent program's end left a run whose
// programs overlapped (a delay of 0 s from the previous start) at "Starting
// Scheduled Event." for good.
struct EveryRunCase {
    const char* name;
    std::vector<EVENTDATA> list;
    // Titles whose start is made to fail; they have to match the descriptions in the list.
    std::set<std::string> failing;
};

// The flag runs each list twice, because ending the newest program first is what shows whether
// older ones are still waited for.
class EveryShutdownRun
    : public ::testing::TestWithParam<std::tuple<EveryRunCase, bool /* newest ends first */>> {};

TEST_P(EveryShutdownRun, ReachesTheExitMethodOnceAllItsProgramsHaveEnded) {
    const auto& [c, newestFirst] = GetParam();
    RecordingPanel panel(EVENTMODE_SHUTDOWN, c.list);
    panel.failingStarts = c.failing;
    panel.Open();
    std::vector<std::string> running;
    // Index of the first started title not yet moved to running. It keeps a program that has ended
    // from being added again on the next round.
    std::size_t seen = 0;
    bool closedWhileRunning = false;
    // The limit of 120 seconds turns a run that hangs into a failed check on closed instead of an
    // endless loop.
    for (int second = 0; second < 120 && !panel.closed; ++second) {
        panel.RunSeconds(1);
        const auto started = panel.StartedTitles();
        for (; seen < started.size(); ++seen) {
            running.push_back(started[seen]);
        }
        // Looked at after the tick and again after a program's end, since either can close the
        // panel. The flag keeps its value once set, so a later end cannot hide an early close.
        closedWhileRunning = closedWhileRunning || (panel.closed && !running.empty());
        // Every third second one program ends, so that programs overlap.
        if (second % 3 == 2 && !running.empty()) {
            // A copy, because the erase below destroys the string in the vector.
            const std::string ending = newestFirst ? running.back() : running.front();
            // Taken out before the end is reported: ending the last program can close the panel
            // within that call, and the program would otherwise still count as running.
            running.erase(newestFirst ? running.end() - 1 : running.begin());
            panel.EndProgramOf(ending);
            closedWhileRunning = closedWhileRunning || (panel.closed && !running.empty());
        }
    }
    std::vector<std::string> expected;
    // What should have started: the events with EnabledEvent 0 whose start does not fail, in list
    // order. For FailedMiddle that is A and C.
    for (const EVENTDATA& e : c.list) {
        if (e.EnabledEvent == 0 && c.failing.count(e.Description) == 0) {
            expected.emplace_back(e.Description);
        }
    }
    EXPECT_EQ(panel.StartedTitles(), expected);
    EXPECT_TRUE(panel.closed) << "the run never reached its exit method";
    EXPECT_FALSE(closedWhileRunning) << "the run ended while its programs still ran";
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(panel.closeRequests, 1);
    // Looks for a part of the line, because the time in front of the status differs from case to
    // case.
    EXPECT_EQ(std::count_if(panel.Timeline().begin(), panel.Timeline().end(),
                            [](const std::string& line) {
                                return line.find("status SHUTTING DOWN...") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(ShutSystemDown, TRUE);
}

// The lists move the awkward event (disabled, failed, or with a delay of 0 s) to the front, the
// middle and the end, because the counts are corrected at different moments. In AllFailed no
// program ever runs, so the failed starts themselves must bring the run to its exit method.
const EveryRunCase kEveryRun[] = {
    {"LastDelayZeroFromStart", {WaitEvent("A"), DelayFromStart("B", 0)}, {}},
    {"AllDelayZeroFromStart",
     {DelayFromStart("A", 0), DelayFromStart("B", 0), DelayFromStart("C", 0)},
     {}},
    {"DelaysFromTheEnd", {DelayFromEnd("A", 0), DelayFromEnd("B", 0), DelayFromEnd("C", 2, 0)}, {}},
    {"WaitsOnly", {WaitEvent("A"), WaitEvent("B")}, {}},
    {"MixedProtocols",
     {DelayFromStart("A", 2), WaitEvent("B"), DelayFromStart("C", 0), DelayFromEnd("D", 1)},
     {}},
    {"DisabledLast",
     {DelayFromStart("A", 0), DelayFromStart("B", 0), Disabled(WaitEvent("C"))},
     {}},
    {"DisabledBetween",
     {DelayFromStart("A", 0), Disabled(DelayFromStart("B", 0)), DelayFromStart("C", 0)},
     {}},
    {"DisabledFirst", {Disabled(WaitEvent("A")), DelayFromStart("B", 0), WaitEvent("C")}, {}},
    {"FailedLast", {DelayFromStart("A", 0), DelayFromStart("B", 0)}, {"B"}},
    {"FailedMiddle",
     {DelayFromStart("A", 0), DelayFromStart("B", 0), DelayFromStart("C", 0)},
     {"B"}},
    {"FailedThenDisabled",
     {DelayFromStart("A", 0), DelayFromStart("B", 0), Disabled(WaitEvent("C"))},
     {"B"}},
    {"FailedFirst", {WaitEvent("A"), WaitEvent("B")}, {"A"}},
    {"AllFailed", {DelayFromStart("A", 0), WaitEvent("B")}, {"A", "B"}},
};

// 13 lists times two orders give 26 tests.
INSTANTIATE_TEST_SUITE_P(ShutdownRun, EveryShutdownRun,
                         ::testing::Combine(::testing::ValuesIn(kEveryRun), ::testing::Bool()),
                         [](const auto& c) {
                             // The suffix tells the two orders of one list apart; test names
                             // within a suite have to be unique.
                             return std::string(std::get<0>(c.param).name) +
                                    (std::get<1>(c.param) ? "NewestEndsFirst" : "OldestEndsFirst");
                         });

// A dual boot that cannot start does not leave the run at "SHUTTING DOWN...":
// the user is asked whether to shut the system down instead. Yes does; No
// stays, with the shutdown withdrawn.
struct DualBootFailureCase {
    const char* name;
    // TRUE lets the exit method dialog choose, here through methodChoice; FALSE goes by sdMethod.
    BOOL prompt;
    USHORT sdMethod;
    ULONG answer;
};

class DualBootThatCannotStart : public ::testing::TestWithParam<DualBootFailureCase> {};

TEST_P(DualBootThatCannotStart, AsksForTheSystemShutdownInstead) {
    const DualBootFailureCase& c = GetParam();
    PREFERENCE prefs = DefaultPrefs();
    prefs.ChooseSDMethod = c.prompt;
    prefs.SDMethod = c.sdMethod;
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, prefs);
    // Of use to the cases with the prompt; the others open no dialog and reach the dual boot
    // through SDMethod.
    panel.methodChoice = EXIT_METHOD_DUAL_BOOT;
    panel.dualBootFails = true;
    panel.shutdownInsteadAnswer = c.answer;
    panel.Open();
    panel.RunSeconds(1);
    panel.EndProgramOf("A");
    // Three more seconds give a repeated attempt or a second question time to show up in the
    // counts below.
    panel.RunSeconds(3);
    EXPECT_EQ(panel.dualBoots, 1);
    EXPECT_EQ(panel.shutdownInsteadQuestions, 1);
    // No must undo both signs of the shutdown, the flag and the status. If ShutSystemDown stayed
    // TRUE, the Exit command further down would end in a shutdown after all.
    const bool yes = c.answer == MBID_YES;
    EXPECT_EQ(panel.closed, yes);
    EXPECT_EQ(ShutSystemDown, yes ? TRUE : FALSE);
    EXPECT_EQ(panel.Status(), yes ? "SHUTTING DOWN..." : "SHUTDOWN ABORTED!");
    if (!yes) {
        // Exit then leaves without a shutdown.
        panel.exitAnswer = MBID_YES;
        panel.ExitCommand();
        EXPECT_TRUE(panel.closed);
        EXPECT_EQ(ShutSystemDown, FALSE);
    }
}

// The value 7 is not SDMETHOD_SHUTDOWN and therefore goes the way of the dual boot, so its failure
// has to lead to the same question.
INSTANTIATE_TEST_SUITE_P(
    ShutdownRun, DualBootThatCannotStart,
    ::testing::Values(DualBootFailureCase{"PreferredYes", FALSE, SDMETHOD_DUAL_BOOT, MBID_YES},
                      DualBootFailureCase{"PreferredNo", FALSE, SDMETHOD_DUAL_BOOT, MBID_NO},
                      DualBootFailureCase{"OutOfRangeYes", FALSE, 7, MBID_YES},
                      DualBootFailureCase{"OutOfRangeNo", FALSE, 7, MBID_NO},
                      DualBootFailureCase{"ChosenYes", TRUE, 0, MBID_YES},
                      DualBootFailureCase{"ChosenNo", TRUE, 0, MBID_NO}),
    [](const auto& c) { return std::string(c.param.name); });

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
    // Longer than the exit method needs, so that a late close request after a dual boot would be
    // caught.
    panel.RunSeconds(5);
    EXPECT_EQ(panel.closeRequests, c.closeRequests);
    EXPECT_EQ(panel.dualBoots, c.dualBoots);
    // A dual boot leaves the panel open, so closed has to follow from the close requests alone.
    EXPECT_EQ(panel.closed, c.closeRequests > 0);
    EXPECT_EQ(panel.methodDialogs, 0);
}

// The last case shows that an SDMethod of 0 does not fall back to the system shutdown.
INSTANTIATE_TEST_SUITE_P(ShutdownRun, ExitWithoutPrompt,
                         ::testing::Values(MethodCase{SDMETHOD_SHUTDOWN, 1, 0},
                                           MethodCase{SDMETHOD_DUAL_BOOT, 0, 1},
                                           MethodCase{0, 0, 1}));

TEST(ShutdownRun, EndOfTheDualBootProgramClosesThePanelWhenSoSet) {
    // An empty list brings the exit method at 1 s, so the two seconds below are enough to have the
    // dual boot running.
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {}, ExitBy(SDMETHOD_DUAL_BOOT));
    panel.Open();
    panel.RunSeconds(2);
    // Has to hold before going on: ending a program that was not started would prove nothing.
    ASSERT_EQ(panel.dualBoots, 1);
    EXPECT_FALSE(panel.closed);
    // Ended by its handle, because the dual boot program is no event of the list and has no title
    // to be found by.
    panel.EndProgram(RecordingPanel::kDualBootApp);
    EXPECT_TRUE(panel.closed);
}

TEST(ShutdownRun, StatusReadsShuttingDownWhileTheExitMethodDialogIsOpen) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, Prompting());
    std::string statusWhileOpen;
    // Reads the status while the dialog is still open; afterwards the panel closes and the moment
    // is gone. If no dialog opened, the string would stay empty and the comparison would fail.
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
    // The engine keeps the handle of the dual boot program in hApp, by which its end can be
    // recognised later.
    EXPECT_EQ(hApp, RecordingPanel::kDualBootApp);
    EXPECT_EQ(panel.closeRequests, 0);
    EXPECT_EQ(panel.Status(), "SHUTTING DOWN...");
}

TEST(ShutdownRun, DialogClosedWithoutAChoiceWithdrawsTheShutdown) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A")}, Prompting());
    // 2 is DID_CANCEL, the result of the dialog when it is closed without pressing a button.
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

    // After the withdrawal Exit asks its question once and, answered with Yes, closes the panel
    // with ShutSystemDown still FALSE.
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
    // Of three events X is taken off the total, which leaves 2, and the count of started ones
    // stays at 1 for A. A STARTUP run with the same list would show 3 and 2 instead.
    EXPECT_EQ(TotalEvents, 2);
    EXPECT_EQ(NumOfEventsStarted, 1);
    EXPECT_STREQ(CurEventData.Description, "B");
    EXPECT_EQ(panel.Status(), "Loading Next Event.");
    // A ends at 1 s, so B starts on the tick at 2 s and ends within that same second.
    panel.EndProgramOf("A");
    panel.RunSeconds(1);
    panel.EndProgramOf("B");
    EXPECT_EQ(panel.StartedTitles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(panel.Timeline().back(), "2s closed");
    // The run closes with three lines, the status, the posted close and the close itself, so the
    // status is third from the end.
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
    // Three events less the two disabled ones. With the total at 1, the end of A is enough to
    // complete the run.
    EXPECT_EQ(TotalEvents, 1);
    EXPECT_FALSE(panel.tickRunning);
    // Stays FALSE although nothing is left to start: in this run the exit method hangs on the end
    // of A, not on the last start.
    EXPECT_EQ(AllEventsStarted, FALSE);

    panel.EndProgramOf("A");
    // Skips the three lines already compared above.
    EXPECT_EQ(panel.TimelineFrom(3),
              (Timeline{"6s end A", "6s status SHUTTING DOWN...", "6s dual boot"}));
    EXPECT_EQ(panel.closeRequests, 0);
}

// The hold on shutdown lasts while any program of the run may still work,
// and is given up when the exit method begins, before it is chosen.
TEST(ShutdownRun, InhibitorIsGivenUpWhenTheExitMethodBegins) {
    RecordingPanel panel(EVENTMODE_SHUTDOWN, {WaitEvent("A"), WaitEvent("B")}, Prompting());
    // -1 shows that the hook did not run, which 0 could not tell from a dialog opened before the
    // release.
    int releasesWhileChoosing = -1;
    panel.whileModal = [&] { releasesWhileChoosing = panel.inhibitorReleases; };
    panel.methodChoice = EXIT_METHOD_DUAL_BOOT;
    panel.Open();
    panel.RunSeconds(1);
    panel.EndProgramOf("A");
    // B starts at 2 s and is still running at 4 s, with no event left to start; the hold must
    // outlast the last start.
    panel.RunSeconds(3);
    ASSERT_EQ(panel.StartedTitles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(panel.inhibitorReleases, 0) << "given up while B still runs";
    panel.EndProgramOf("B");
    // One release counted from inside the dialog proves that it came before the choice, not after
    // it.
    EXPECT_EQ(releasesWhileChoosing, 1);
    EXPECT_EQ(panel.dualBoots, 1);
}
