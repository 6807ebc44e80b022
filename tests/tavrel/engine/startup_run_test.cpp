// STARTUP runs, second by second.
#include "recording_panel.h"

#include "engine/run_state.h"

#include <gtest/gtest.h>

using Timeline = std::vector<std::string>;

namespace {

// Plays STARTUP runs on a RecordingPanel and checks on which tick each event starts and what the
// status line says meanwhile. Tests let whole seconds pass, or stop half-way between two ticks to
// end a program there, so that it shows which tick notices the end. A STARTUP run is finished when
// its last event has been started, not when that program ends; with the default preferences the
// panel then closes. Tests that need to look at the panel afterwards keep it open by clearing
// CloseSUPOnExit.
PREFERENCE StayOpen() {
    PREFERENCE prefs = DefaultPrefs();
    prefs.CloseSUPOnExit = 0;
    return prefs;
}

} // namespace

TEST(StartupRun, EmptyRunFinishesOneSecondAfterReadyAndClosesWhenSoSet) {
    RecordingPanel panel(EVENTMODE_STARTUP, {});
    panel.Open();
    panel.RunSeconds(3);
    EXPECT_EQ(panel.Timeline(),
              (Timeline{"0s status Ready!", "1s post ended 0",
                        "1s status All Enabled Events Started.", "1s post close", "1s closed"}));
    // An empty run leaves the count at -1, so code that reads it must allow for a negative value.
    EXPECT_EQ(NumOfEventsCompleted, -1);
}

TEST(StartupRun, EmptyRunStaysOpenWithoutCloseOnExitAndExitClosesWithoutAQuestion) {
    // Two disabled events come to the same as an empty list: nothing is started.
    RecordingPanel panel(EVENTMODE_STARTUP, {Disabled(WaitEvent("A")), Disabled(WaitEvent("B"))},
                         StayOpen());
    panel.Open();
    panel.RunSeconds(5);
    EXPECT_EQ(panel.Status(), "All Enabled Events Started.");
    EXPECT_FALSE(panel.closed);
    EXPECT_FALSE(panel.tickRunning);
    EXPECT_TRUE(panel.StartedTitles().empty());

    panel.ExitCommand();
    // With the run finished there is nothing to interrupt, so Exit closes without asking.
    EXPECT_EQ(panel.questions, 0);
    EXPECT_TRUE(panel.closed);
    EXPECT_EQ(ShutSystemDown, FALSE);
}

TEST(StartupRun, WaitForPreviousItemStartsOnTheTickAfterItsEnd) {
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent("A"), WaitEvent("B")});
    panel.Open();
    // Half a second after the tick at 3 s. The end alone starts nothing; B has to wait for the
    // tick at 4 s.
    panel.Advance(3500);
    panel.EndProgramOf("A");
    panel.RunSeconds(2);
    // At 4 s the close is posted before the last status is set, but carried out after it. B has
    // only just started and does not hold the panel open.
    EXPECT_EQ(panel.Timeline(),
              (Timeline{"0s status Ready!", "1s start A", "1s status Starting Scheduled Event.",
                        "1s status Loading Next Event.", "2s status Waiting for 'A'...",
                        "3s status Waiting for 'A'...", "3500ms end A", "4s start B",
                        "4s status Starting Scheduled Event.", "4s post close",
                        "4s status All Enabled Events Started.", "4s closed"}));
}

TEST(StartupRun, DelayFromPreviousStartShowsTheConfiguredSecondsUntilItStarts) {
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent("A"), DelayFromStart("B", 3)}, StayOpen());
    panel.Open();
    panel.RunSeconds(6);
    // A starts at 1 s and B three seconds later, at 4 s. The text repeats the configured 3 and
    // does not count down.
    EXPECT_EQ(
        panel.Timeline(),
        (Timeline{"0s status Ready!", "1s start A", "1s status Starting Scheduled Event.",
                  "1s status Loading Next Event.", "2s status Delaying for 3 sec(s).",
                  "3s status Delaying for 3 sec(s).", "4s start B",
                  "4s status Starting Scheduled Event.", "4s status All Enabled Events Started."}));
    EXPECT_FALSE(panel.closed);
}

TEST(StartupRun, DelayFromPreviousEndCountsOnlyFromTheFirstTickAfterTheEnd) {
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent("A"), DelayFromEnd("B", 2), WaitEvent("C")},
                         StayOpen());
    panel.Open();
    panel.Advance(3500);
    panel.EndProgramOf("A");
    // Brings the clock to 6000 ms, one tick past the start of B, so that the wait of C for B is
    // seen too.
    panel.Advance(2500);
    // The first four lines belong to the start of A. The tick at 4 s is the first to see the end
    // at 3500 ms and counts as second one, so a delay of 2 is over at 5 s.
    EXPECT_EQ(panel.TimelineFrom(4),
              (Timeline{"2s status Waiting for 'A' before starting delaying of 2 sec(s).",
                        "3s status Waiting for 'A' before starting delaying of 2 sec(s).",
                        "3500ms end A", "4s status Delaying for 2 sec(s).", "5s start B",
                        "5s status Starting Scheduled Event.", "5s status Loading Next Event.",
                        "6s status Waiting for 'B'..."}));
}

// StartDelay 0 was never chosen in the editor and counts from the end too.
struct FromEndCase {
    ULONG delay;
    USHORT startDelay;
    long startsAt; // ms; A ends at 3500
};

class FromPreviousEnd : public ::testing::TestWithParam<FromEndCase> {};

TEST_P(FromPreviousEnd, StartsOnTheNthTickAfterTheEndWasSeen) {
    const FromEndCase c = GetParam();
    RecordingPanel panel(EVENTMODE_STARTUP,
                         {WaitEvent("A"), DelayFromEnd("B", c.delay, c.startDelay)});
    panel.Open();
    panel.Advance(3500);
    panel.EndProgramOf("A");
    panel.RunSeconds(6);
    EXPECT_EQ(panel.StartedTitles(), (std::vector<std::string>{"A", "B"}));
    // Index 1 is B. If B did not start, at() throws and the test fails rather than reading past
    // the end.
    EXPECT_EQ(panel.StartTimes().at(1), c.startsAt);
}

// The tick at 4000 ms sees the end and already counts as the first second. Delays of 0 and 1
// therefore both start at 4000, 2 at 5000 and 3 at 6000.
INSTANTIATE_TEST_SUITE_P(StartupRun, FromPreviousEnd,
                         ::testing::Values(FromEndCase{0, STARTDELAY_FROM_END, 4000},
                                           FromEndCase{1, STARTDELAY_FROM_END, 4000},
                                           FromEndCase{2, STARTDELAY_FROM_END, 5000},
                                           FromEndCase{3, 0, 6000}, FromEndCase{0, 0, 4000}));

// The first event's predecessor counts as ended from the start, so any
// protocol with N seconds starts it N seconds after "Ready!", and one second
// for N = 0.
struct FirstEventCase {
    EVENTDATA event;
    // In ms from opening the panel.
    long startsAt;
};

class FirstEvent : public ::testing::TestWithParam<FirstEventCase> {};

TEST_P(FirstEvent, StartsItsDelayAfterReady) {
    RecordingPanel panel(EVENTMODE_STARTUP, {GetParam().event});
    panel.Open();
    panel.RunSeconds(8);
    // Comparing the whole list also shows that the event started exactly once in the eight
    // seconds.
    EXPECT_EQ(panel.StartTimes(), (std::vector<long>{GetParam().startsAt}));
}

// The start lies at the larger of N and 1, in seconds: 0 gives 1000, 4 gives 4000, 5 gives 5000,
// whichever protocol is used.
INSTANTIATE_TEST_SUITE_P(StartupRun, FirstEvent,
                         ::testing::Values(FirstEventCase{WaitEvent("A"), 1000},
                                           FirstEventCase{DelayFromStart("A", 0), 1000},
                                           FirstEventCase{DelayFromStart("A", 4), 4000},
                                           FirstEventCase{DelayFromEnd("A", 0), 1000},
                                           FirstEventCase{DelayFromEnd("A", 5), 5000}));

TEST(StartupRun, StartsAreAtLeastOneTickApartWhateverTheirDelays) {
    RecordingPanel panel(EVENTMODE_STARTUP,
                         {DelayFromStart("A", 0), DelayFromStart("B", 0), DelayFromStart("C", 0)});
    panel.Open();
    panel.RunSeconds(5);
    // One tick starts one event at most: three delays of 0 s take three ticks.
    EXPECT_EQ(panel.StartTimes(), (std::vector<long>{1000, 2000, 3000}));
}

TEST(StartupRun, FailedStartCountsAsEndedBeforeTheNextTick) {
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent("A"), WaitEvent("B")}, StayOpen());
    panel.failingStarts = {"A"};
    panel.Open();
    panel.RunSeconds(3);
    // A failed start posts the end with -1 and leaves the status alone. B waits for A, yet starts
    // on the very next tick, because that end has been handled by then.
    EXPECT_EQ(
        panel.Timeline(),
        (Timeline{"0s status Ready!", "1s start failed A", "1s post ended -1", "2s start B",
                  "2s status Starting Scheduled Event.", "2s status All Enabled Events Started."}));
    // The one completion is the failed start of A; B is still running.
    EXPECT_EQ(NumOfEventsCompleted, 1);
    EXPECT_STREQ(PrevEventDesc, "B");
}

TEST(StartupRun, FailedLastStartFinishesTheRunAndClosesWhenSoSet) {
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent("A")});
    panel.failingStarts = {"A"};
    panel.Open();
    panel.RunSeconds(2);
    // The failed event was the last one, so nothing is left to wait for and the run closes within
    // the same second, without another tick.
    EXPECT_EQ(panel.TimelineFrom(1),
              (Timeline{"1s start failed A", "1s post ended -1", "1s post close",
                        "1s status All Enabled Events Started.", "1s closed"}));
}

TEST(StartupRun, LeadingDisabledEventsAreTakenOutOfTheRun) {
    RecordingPanel panel(EVENTMODE_STARTUP,
                         {Disabled(WaitEvent("X")), Disabled(WaitEvent("Y")), WaitEvent("A"),
                          Disabled(WaitEvent("Z")), WaitEvent("B")});
    panel.Open();
    // Five events less X and Y, which come before the first start. Z stands further back and still
    // counts.
    EXPECT_EQ(TotalEvents, 3);
    EXPECT_STREQ(CurEventData.Description, "A");
    // The selection goes to the last event skipped and then to the one that is next; X, skipped
    // before Y, does not appear.
    EXPECT_EQ(panel.highlights, (std::vector<std::string>{"Y", "A"}));
    EXPECT_EQ(panel.Status(), "Ready!");
    EXPECT_TRUE(panel.tickRunning);
}

TEST(StartupRun, DisabledEventsAfterAStartAreCountedAsStarted) {
    RecordingPanel panel(EVENTMODE_STARTUP,
                         {WaitEvent("A"), Disabled(WaitEvent("X")), WaitEvent("B")});
    panel.Open();
    panel.RunSeconds(1);
    // After a start a disabled event stays in the total and is counted as started: A and X make 2
    // of 3. B is then the third, and its start finishes the run.
    EXPECT_EQ(TotalEvents, 3);
    EXPECT_EQ(NumOfEventsStarted, 2);
    EXPECT_STREQ(CurEventData.Description, "B");
    EXPECT_EQ(panel.highlights, (std::vector<std::string>{"X", "B"}));
    panel.EndProgramOf("A");
    panel.RunSeconds(1);
    EXPECT_EQ(panel.StartedTitles(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(panel.closed);
}

TEST(StartupRun, TrailingDisabledEventsFinishTheRunOnTheNextTick) {
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent("A"), Disabled(WaitEvent("X"))});
    panel.Open();
    panel.RunSeconds(2);
    // X is counted as started at 1 s, but the end of the run is noticed by the tick at 2 s. A has
    // not ended and is not waited for.
    EXPECT_EQ(panel.TimelineFrom(1),
              (Timeline{"1s start A", "1s status Starting Scheduled Event.",
                        "1s status Loading Next Event.", "2s post close",
                        "2s status All Enabled Events Started.", "2s closed"}));
}

TEST(StartupRun, ClosingFreesEveryEventOfTheTable) {
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent("A"), Disabled(WaitEvent("X"))});
    panel.Open();
    // Shows that the table was filled; without this the check for empty slots below could pass for
    // a run that loaded nothing.
    ASSERT_NE(EventData[0], nullptr);
    panel.RunSeconds(2);
    ASSERT_TRUE(panel.closed);
    for (PEVENTDATA slot : EventData) {
        EXPECT_EQ(slot, nullptr);
    }
    EXPECT_FALSE(panel.tickRunning);
}

// A title of the full 49 characters makes the text longer than the shared
// buffer; it is cut at the buffer's end, never written past it.
TEST(StartupRun, WaitingTextOfALongTitleIsCutToTheBuffer) {
    const std::string title(49, 'T');
    RecordingPanel panel(EVENTMODE_STARTUP, {WaitEvent(title.c_str()), DelayFromEnd("B", 7)});
    panel.Open();
    // A starts at 1 s, and the tick at 2 s writes the waiting text for B.
    panel.RunSeconds(2);
    // 13 characters, the 49 of the title and 39 more make 101.
    const std::string full = "Waiting for '" + title + "' before starting delaying of 7 sec(s).";
    // One byte of the buffer is needed for the closing zero, so the text keeps one character less
    // than its size.
    EXPECT_EQ(panel.Status(), full.substr(0, sizeof buffer - 1));
}
