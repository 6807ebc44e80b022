// The user's input to the list and what the owner hears of it.
#include "container_fixture.h"

namespace cnrtest {
namespace {

class InputTest : public ContainerTest {
  protected:
    void SetUp() override {
        ContainerTest::SetUp();
        open();
        setInfo(16);
        addColumns();
        items = addItems({"A", "B", "C"});
    }
    POINTL at(std::size_t i, std::size_t col = 1) {
        return pm::testing::cellPoint(cnr, &items[i]->core, col);
    }
    PRECORDCORE selected() {
        return static_cast<PRECORDCORE>(
            PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYRECORDEMPHASIS, MPFROMP(RecordOrder(CMA_FIRST)),
                                   MPFROMSHORT(CRA_SELECTED))));
    }
    std::vector<Notice> heard(USHORT code) {
        std::vector<Notice> out;
        for (const Notice& n : notices()) {
            if (n.code == code) {
                out.push_back(n);
            }
        }
        return out;
    }
    std::vector<PITEM> items;
};

TEST_F(InputTest, AClickSelectsAndCursorsTheRecordAndFocusesTheList) {
    pm::testing::postClick(cnr, at(1, 0));
    pump();
    EXPECT_EQ(selected(), &items[1]->core);
    EXPECT_TRUE(items[1]->core.flRecordAttr & CRA_CURSORED);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), cnr);
    // A click on the empty part keeps the selection.
    pm::testing::postClick(cnr, pm::testing::pointBelowRecords(cnr));
    pump();
    EXPECT_EQ(selected(), &items[1]->core);
}

TEST_F(InputTest, DoubleClickAndEnterReportTheRecordOrNone) {
    pm::testing::postDoubleClick(cnr, at(2));
    pm::testing::postDoubleClick(cnr, pm::testing::pointBelowRecords(cnr));
    pump();
    WinSetFocus(HWND_DESKTOP, cnr);
    pm::testing::postChar(cnr, KC_VIRTUALKEY, 0, VK_NEWLINE);
    pump();
    const auto enters = heard(CN_ENTER);
    ASSERT_EQ(enters.size(), 3u);
    EXPECT_EQ(enters[0].record, &items[2]->core);
    EXPECT_EQ(enters[0].detail, FALSE);
    EXPECT_EQ(enters[1].record, nullptr);
    EXPECT_EQ(enters[2].record, &items[2]->core) << "Enter reports the cursored record";
    EXPECT_EQ(enters[2].detail, TRUE);
}

TEST_F(InputTest, TheContextMenuConcernsTheRecordUnderThePointerOrTheCursor) {
    pm::testing::postContextMenu(cnr, at(0));
    pm::testing::postContextMenu(cnr, pm::testing::pointBelowRecords(cnr));
    pump();
    WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(items[2]),
               MPFROM2SHORT(TRUE, CRA_SELECTED | CRA_CURSORED));
    pm::testing::postChar(cnr, KC_VIRTUALKEY, 0, VK_MENU);
    pump();
    const auto menus = heard(CN_CONTEXTMENU);
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].record, &items[0]->core);
    EXPECT_EQ(menus[1].record, nullptr);
    EXPECT_EQ(menus[2].record, &items[2]->core);
    EXPECT_EQ(selected(), &items[2]->core) << "a context menu selects nothing by itself";
}

TEST_F(InputTest, ArrowKeysMoveTheSelectionWithinTheList) {
    struct Step {
        USHORT vk;
        std::size_t expected;
    };
    const std::vector<Step> steps = {
        {VK_DOWN, 0},                             // no cursor yet: the first record
        {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 2}, // stays on the last
        {VK_HOME, 0}, {VK_UP, 0},   {VK_END, 2},
    };
    for (const Step& s : steps) {
        pm::testing::postChar(cnr, KC_VIRTUALKEY, 0, s.vk);
        pump();
        EXPECT_EQ(selected(), &items[s.expected]->core) << "after key " << s.vk;
    }
}

TEST_F(InputTest, ADragFromARecordReportsThatRecord) {
    pm::testing::postBeginDrag(cnr, at(1, 0));
    pm::testing::postBeginDrag(cnr, pm::testing::pointBelowRecords(cnr));
    pump();
    const auto drags = heard(CN_INITDRAG);
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0].record, &items[1]->core);
    EXPECT_EQ(drags[1].record, nullptr);
}

TEST_F(InputTest, TheDropLineFallsBetweenTheRecordsNearestThePointer) {
    RECTL r{};
    QUERYRECORDRECT q{sizeof(q), &items[1]->core, FALSE, CMA_TEXT};
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&q))));
    const LONG upper = r.yTop - 2;
    const LONG lower = r.yBottom + 1;
    EXPECT_EQ(pm::testing::dropTargetAt(cnr, POINTL{5, upper}), &items[0]->core);
    EXPECT_EQ(pm::testing::dropTargetAt(cnr, POINTL{5, lower}), &items[1]->core);
    q.pRecord = &items[0]->core;
    WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&q));
    EXPECT_EQ(pm::testing::dropTargetAt(cnr, POINTL{5, r.yTop - 2}), nullptr)
        << "the upper half of the first record: ahead of it";
    EXPECT_EQ(pm::testing::dropTargetAt(cnr, pm::testing::pointBelowRecords(cnr)), &items[2]->core);
}

} // namespace
} // namespace cnrtest
