// Emphasis: single selection, one cursor, in-use emphasis beside them, and
// the queries the editor asks (the selected record, or none).
#include "container_fixture.h"

namespace cnrtest {
namespace {

bool set(HWND cnr, PITEM item, bool on, ULONG mask) {
    return LONGFROMMR(WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(item),
                                 MPFROM2SHORT(on ? TRUE : FALSE, static_cast<USHORT>(mask)))) != 0;
}

PRECORDCORE query(HWND cnr, PRECORDCORE after, ULONG mask) {
    return static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYRECORDEMPHASIS, MPFROMP(after), MPFROMSHORT(mask))));
}

TEST_F(ContainerTest, NothingIsSelectedUntilTheProgramOrTheUserSelects) {
    open();
    addItems({"A", "B"});
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_SELECTED), nullptr);
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_CURSORED), nullptr);
}

TEST_F(ContainerTest, SelectingARecordDeselectsTheOtherAndMovesTheCursor) {
    open();
    const auto items = addItems({"A", "B", "C"});
    ASSERT_TRUE(set(cnr, items[0], true, CRA_SELECTED | CRA_CURSORED));
    ASSERT_TRUE(set(cnr, items[2], true, CRA_SELECTED | CRA_CURSORED));
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_SELECTED), &items[2]->core);
    EXPECT_EQ(query(cnr, &items[2]->core, CRA_SELECTED), nullptr);
    EXPECT_EQ(items[0]->core.flRecordAttr, 0u);
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_CURSORED), &items[2]->core);
    // The owner hears of each record whose emphasis changed.
    std::vector<std::pair<PRECORDCORE, ULONG>> heard;
    for (const Notice& n : notices()) {
        if (n.code == CN_EMPHASIS) {
            heard.emplace_back(n.record, n.detail);
        }
    }
    const std::vector<std::pair<PRECORDCORE, ULONG>> expected = {
        {&items[0]->core, CRA_SELECTED | CRA_CURSORED},
        {&items[0]->core, CRA_SELECTED},
        {&items[0]->core, CRA_CURSORED},
        {&items[2]->core, CRA_SELECTED | CRA_CURSORED},
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(ContainerTest, InUseEmphasisIsIndependentOfSelection) {
    open();
    const auto items = addItems({"A", "B", "C"});
    ASSERT_TRUE(set(cnr, items[1], true, CRA_INUSE));
    ASSERT_TRUE(set(cnr, items[2], true, CRA_INUSE));
    ASSERT_TRUE(set(cnr, items[0], true, CRA_SELECTED | CRA_CURSORED));
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_INUSE), &items[1]->core);
    EXPECT_EQ(query(cnr, &items[1]->core, CRA_INUSE), &items[2]->core);
    ASSERT_TRUE(set(cnr, items[1], false, CRA_INUSE));
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_INUSE), &items[2]->core);
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_SELECTED), &items[0]->core);
    // The in-use emphasis is drawn: the view carries it with the row.
    const auto shown = pm::testing::shownContainer(cnr);
    ASSERT_EQ(shown.rows.size(), 3u);
    EXPECT_FALSE(shown.rows[1].attr & CRA_INUSE);
    EXPECT_TRUE(shown.rows[2].attr & CRA_INUSE);
}

TEST_F(ContainerTest, EmphasisNeedsARecordOfTheList) {
    open();
    const auto items = addItems({"A"});
    PITEM loose = allocItem("L");
    EXPECT_FALSE(set(cnr, loose, true, CRA_SELECTED));
    EXPECT_EQ(query(cnr, &loose->core, CRA_SELECTED), nullptr);
    EXPECT_EQ(remove(items[0], CMA_INVALIDATE), 0);
    EXPECT_FALSE(set(cnr, items[0], true, CRA_SELECTED));
}

TEST_F(ContainerTest, ARecordInsertedSelectedTakesTheSelection) {
    // A record copied whole from the selected one comes in selected; the
    // list still has one selected record.
    open();
    const auto items = addItems({"A", "B"});
    ASSERT_TRUE(set(cnr, items[0], true, CRA_SELECTED | CRA_CURSORED));
    PITEM copy = allocItem("A2");
    copy->core.flRecordAttr = CRA_SELECTED | CRA_CURSORED;
    ASSERT_EQ(insertAfter(copy, &items[1]->core), 3u);
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_SELECTED), &copy->core);
    EXPECT_EQ(query(cnr, &copy->core, CRA_SELECTED), nullptr);
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_CURSORED), &copy->core);
    EXPECT_EQ(items[0]->core.flRecordAttr, 0u);
}

TEST_F(ContainerTest, RemovingTheSelectedRecordLeavesNoneSelected) {
    open();
    const auto items = addItems({"A", "B"});
    ASSERT_TRUE(set(cnr, items[0], true, CRA_SELECTED | CRA_CURSORED));
    EXPECT_EQ(remove(items[0], CMA_FREE | CMA_INVALIDATE), 1);
    EXPECT_EQ(query(cnr, RecordOrder(CMA_FIRST), CRA_SELECTED), nullptr);
}

} // namespace
} // namespace cnrtest
