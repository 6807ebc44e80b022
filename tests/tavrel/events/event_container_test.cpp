// Filling the event list: columns, icons by the event's program and
// category, emphasis, icon size, order, and the two allocation failures.
#include "event_container_fixture.h"

#include "common/window_helpers.h"
#include "pm/gpi.h"
#include "resources/tavrel_ids.h"

#include <cstring>

namespace editor_test {
namespace {

// Searches from the first record and gives null when no record is selected, which is how the tests
// recognise an empty list or one whose filling was cut short.
PRECORDCORE Selected(HWND cnr) {
    return static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
        cnr, CM_QUERYRECORDEMPHASIS, MPFROMP(RecordOrder(CMA_FIRST)), MPFROMSHORT(CRA_SELECTED))));
}

TEST_F(EventContainerTest, AnEmptyListHasItsFourColumnsAndNothingSelected) {
    Load({});
    OpenAndFill();
    const auto shown = pm::testing::shownContainer(cnr);
    EXPECT_EQ(shown.headings,
              (std::vector<std::string>{"Icon", "Title", "Start Protocol", "Enabled"}));
    EXPECT_TRUE(shown.rows.empty());
    EXPECT_EQ(Selected(cnr), nullptr);
    EXPECT_TRUE(driver.messageBoxes().empty());
    CNRINFO info{};
    WinSendMsg(cnr, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info));
    EXPECT_EQ(info.flWindowAttr, 0x58008u);
    EXPECT_EQ(info.cFields, 4u);
    const std::vector<ULONG> flData = {0x8701, 0x0E01, 0x8704, 0x8704};
    std::vector<ULONG> seen;
    // The fields are walked in column order, so the collected flags can be compared with the
    // expected list position by position. A width of 0 lets the container size the column by its
    // contents.
    for (auto f = static_cast<PFIELDINFO>(
             PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYDETAILFIELDINFO, MPVOID, MPFROMSHORT(CMA_FIRST))));
         f; f = static_cast<PFIELDINFO>(PVOIDFROMMR(
                WinSendMsg(cnr, CM_QUERYDETAILFIELDINFO, MPFROMP(f), MPFROMSHORT(CMA_NEXT))))) {
        seen.push_back(f->flData);
        EXPECT_EQ(f->flTitle, 0x10021u);
        EXPECT_EQ(f->cxWidth, 0u);
    }
    EXPECT_EQ(seen, flData);
}

TEST_F(EventContainerTest, EveryIconOfTheListHasTheSizeThePreferenceChooses) {
    // Preference 0 gives 32 pels and any other value tried gives 16; 7 stands for a value outside
    // the plain 0 and 1.
    const std::vector<std::pair<USHORT, LONG>> cases = {{0, 32}, {1, 16}, {7, 16}};
    for (const auto& [preference, pels] : cases) {
        SCOPED_TRACE(preference);
        PrefData.IconSize = preference;
        // One event uses "*" and the other a program file, so icons of both origins are measured.
        // Cells 0, 2 and 3 hold icons; cell 1 is the title and has no size to check.
        Load({{"Shell"}, {"Tool", "", 3, 907}});
        std::strcpy(EventData[1]->PathAndFile, ExistingProgram().c_str());
        OpenAndFill();
        const auto shown = pm::testing::shownContainer(cnr);
        ASSERT_EQ(shown.rows.size(), 2u);
        for (const auto& row : shown.rows) {
            for (std::size_t c : {0u, 2u, 3u}) {
                EXPECT_EQ(row.cells[c].iconSize.cx, pels);
                EXPECT_EQ(row.cells[c].iconSize.cy, pels);
            }
        }
        // Each round opens its own dialog. The null handle tells TearDown that this one is already
        // gone.
        WinDestroyWindow(dlg);
        dlg = NULLHANDLE;
    }
}

TEST_F(EventContainerTest, AMissingProgramShowsTheNoAppIconInUse) {
    // The third has no program name at all (a record of zeros): missing too.
    Load({{"Gone", "/nonexistent/dir/GONE.EXE"}, {"Here", ""}, {"Nameless", ""}});
    // The path goes into the slot before the list is opened, because the icon and the in-use mark
    // are settled while the container is filled.
    std::strcpy(EventData[1]->PathAndFile, ExistingProgram().c_str());
    OpenAndFill();
    const auto shown = pm::testing::shownContainer(cnr);
    ASSERT_EQ(shown.rows.size(), 3u);
    for (std::size_t missing : {0u, 2u}) {
        EXPECT_EQ(shown.rows[missing].cells[0].icon, hPtrNoApp) << missing;
        EXPECT_TRUE(shown.rows[missing].attr & CRA_INUSE) << missing;
    }
    // The stub program exists, so it must get some icon other than the one for missing programs;
    // which one is left open.
    EXPECT_NE(shown.rows[1].cells[0].icon, NULLHANDLE);
    EXPECT_NE(shown.rows[1].cells[0].icon, hPtrNoApp);
    EXPECT_FALSE(shown.rows[1].attr & CRA_INUSE);
}

TEST_F(EventContainerTest, ACommandProcessorEventShowsItsSessionIconAndIsNeverInUse) {
    // The table holds addresses of the icon variables so that a null entry can mean "no icon", as
    // for category 10. Category 3 shows the icon of a missing program and yet is not marked in
    // use: for "*" events the two do not go together.
    const std::vector<std::pair<ULONG, HPOINTER*>> cases = {
        {0, &hPtrOS2Full}, {1, &hPtrOS2Full}, {2, &hPtrOS2Window},
        {3, &hPtrNoApp},   {4, &hPtrDOSFull}, {7, &hPtrDOSWindow},
        {15, &hPtrWINOS2}, {20, &hPtrWINOS2}, {10, nullptr},
    };
    std::vector<EventSpec> events;
    // The titles are completed before any c_str() is taken, since a growing vector moves its
    // strings and would leave the pointers in the EventSpecs dangling.
    std::vector<std::string> titles;
    for (const auto& c : cases) {
        titles.push_back("Cat " + std::to_string(c.first));
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        events.push_back({titles[i].c_str(), "*", cases[i].first});
    }
    Load(events);
    OpenAndFill();
    const auto shown = pm::testing::shownContainer(cnr);
    ASSERT_EQ(shown.rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const HPOINTER expected = cases[i].second ? *cases[i].second : NULLHANDLE;
        EXPECT_EQ(shown.rows[i].cells[0].icon, expected);
        EXPECT_FALSE(shown.rows[i].attr & CRA_INUSE);
    }
    // Without this check, icons that failed to load would be null on both sides of the comparisons
    // above, and the test would pass for nothing.
    EXPECT_NE(hPtrOS2Full, NULLHANDLE) << "the icons were loaded";
}

TEST_F(EventContainerTest, StartProtocolAndEnabledColumnsShowTheirIcons) {
    // Protocol 906 shows the waiting icon, while both 907 and the unset 0 show the clock. The last
    // value is a disabled flag, so 0 brings the enabled icon and 1 leaves the cell without one.
    Load({{"Waits", "*", 1, 906, 0}, {"Delays", "*", 1, 907, 1}, {"Never chosen", "*", 1, 0, 0}});
    OpenAndFill();
    const auto shown = pm::testing::shownContainer(cnr);
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_EQ(shown.rows[0].cells[2].icon, hPtrWait);
    EXPECT_EQ(shown.rows[1].cells[2].icon, hPtrClock);
    EXPECT_EQ(shown.rows[2].cells[2].icon, hPtrClock);
    EXPECT_EQ(shown.rows[0].cells[3].icon, hPtrEnabledEvent);
    EXPECT_EQ(shown.rows[1].cells[3].icon, NULLHANDLE);
    EXPECT_EQ(shown.rows[2].cells[3].icon, hPtrEnabledEvent);
}

TEST_F(EventContainerTest, TheListShowsTheFilesOrderWithTheFirstSelected) {
    // The titles are deliberately not in alphabetical order, so a list that sorted them would
    // fail. The third also follows a line break through the file: stored as CR LF, it is shown as
    // a single line feed.
    const std::vector<std::string> order = {"Zeta", "Alpha", "Mid\r\nLine", "Beta"};
    EventMode = EVENTMODE_STARTUP;
    Load({{"Zeta"}, {"Alpha"}, {"Mid\r\nLine"}, {"Beta"}});
    std::size_t next = 0;
    // No container exists yet, so a lambda supplies the titles in its place; null ends the
    // sequence just as it does for a walk over the records.
    SaveEvents(HWND_DESKTOP,
               [&]() -> PCSZ { return next < order.size() ? order[next++].c_str() : nullptr; });
    // The slots are emptied so that the list opened below can be filled only from what was written
    // to the file.
    FreeEventTable();
    ASSERT_TRUE(InitEventData(HWND_DESKTOP));
    OpenAndFill();
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"Zeta", "Alpha", "Mid\nLine", "Beta"}));
    EXPECT_EQ(Selected(cnr), &Record(0)->RecordCore);
    EXPECT_TRUE(Record(0)->RecordCore.flRecordAttr & CRA_CURSORED);
}

TEST_F(EventContainerTest, ATitleChangedInItsSlotShowsAtOnce) {
    Load({{"One"}, {"Two"}});
    OpenAndFill();
    EXPECT_EQ(Record(1)->Description, EventData[1]->Description) << "a pointer into the slot";
    // No message tells the container about the change. The new text appears because the record
    // points at the slot, which also means that an event must outlive the record showing it.
    std::strcpy(EventData[1]->Description, "Renamed");
    EXPECT_EQ(ShownTitles(), (std::vector<std::string>{"One", "Renamed"}));
}

TEST_F(EventContainerTest, RecordsThatCannotBeAllocatedLeaveTheColumns) {
    Load({{"One"}, {"Two"}});
    // The answer is queued before the list is opened, since the message box comes up in the middle
    // of the filling.
    driver.answerMessageBox(MBID_OK);
    {
        // The first flag makes record allocation fail, the second column allocation. The block
        // ends the shortage before the container is queried.
        pm::testing::ContainerMemoryShortage shortage(true, false);
        OpenAndFill();
    }
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    const auto& box = driver.messageBoxes()[0];
    EXPECT_EQ(box.text, "Events Container Data Memory allocation error!");
    EXPECT_EQ(box.caption, "ERROR");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box.owner, HWND_DESKTOP);
    const auto shown = pm::testing::shownContainer(cnr);
    EXPECT_TRUE(shown.rows.empty());
    // Failed records do not stop the columns from being set up, so the headings are there above an
    // empty list.
    EXPECT_EQ(shown.headings.size(), 4u);
}

TEST_F(EventContainerTest, ColumnsThatCannotBeAllocatedLeaveRecordsWithoutSelection) {
    Load({{"One"}, {"Two"}});
    driver.answerMessageBox(MBID_OK);
    {
        pm::testing::ContainerMemoryShortage shortage(false, true);
        OpenAndFill();
    }
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].text, "Events Container Field Memory allocation error!");
    EXPECT_EQ(driver.messageBoxes()[0].caption, "ERROR");
    const auto shown = pm::testing::shownContainer(cnr);
    EXPECT_TRUE(shown.headings.empty());
    // The reverse case: the records are inserted without columns to show them in, and the step
    // that selects the first record is not reached.
    EXPECT_EQ(shown.rows.size(), 2u);
    EXPECT_EQ(Selected(cnr), nullptr);
}

TEST_F(EventContainerTest, BothFailuresAreReportedInTurn) {
    Load({{"One"}});
    // Two boxes need two queued answers. Their order shows that records are allocated before
    // columns and that the first failure does not end the filling.
    driver.answerMessageBox(MBID_OK).answerMessageBox(MBID_OK);
    {
        pm::testing::ContainerMemoryShortage shortage(true, true);
        OpenAndFill();
    }
    ASSERT_EQ(driver.messageBoxes().size(), 2u);
    EXPECT_EQ(driver.messageBoxes()[0].text, "Events Container Data Memory allocation error!");
    EXPECT_EQ(driver.messageBoxes()[1].text, "Events Container Field Memory allocation error!");
}

TEST_F(EventContainerTest, AnEmptyListReportsNothingEvenWhenMemoryIsShort) {
    // With no events there are no records to ask for, so the shortage is never met. No answer is
    // queued, because no box is expected.
    Load({});
    pm::testing::ContainerMemoryShortage shortage(true, false);
    OpenAndFill();
    EXPECT_TRUE(driver.messageBoxes().empty());
}

TEST_F(EventContainerTest, TheListGetsAWhiteBackgroundAfterFilling) {
    Load({{"One"}});
    OpenAndFill();
    SetControlBColor(dlg, ID_EVENT_CONTAINER, CLR_WHITE);
    BYTE rgb[4] = {};
    ULONG found = 0;
    // QPF_NOINHERIT restricts the query to a colour set on the container itself, so one inherited
    // from the dialog cannot satisfy the test. The 4 is the number of bytes returned; the first
    // three are the colour parts, each 255 for white.
    ASSERT_EQ(WinQueryPresParam(cnr, PP_BACKGROUNDCOLOR, 0, &found, sizeof rgb, rgb, QPF_NOINHERIT),
              4u);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 255);
    EXPECT_EQ(rgb[2], 255);
}

} // namespace
} // namespace editor_test
