// Columns and what the details view shows of each record: headings, icons
// at the container's icon size, texts read through the record's pointer,
// line breaks, alignment and separators.
#include "container_fixture.h"

#include <cstring>

namespace cnrtest {
namespace {

TEST_F(ContainerTest, AnEmptyListShowsItsHeadingsAndNoRows) {
    open();
    setInfo();
    addColumns();
    const auto shown = pm::testing::shownContainer(cnr);
    EXPECT_EQ(shown.headings, (std::vector<std::string>{"Mark", "Title"}));
    EXPECT_TRUE(shown.rows.empty());
    EXPECT_TRUE(shown.headingSeparator);
    EXPECT_EQ(shown.columnSeparators, 2u);
    CNRINFO info{};
    WinSendMsg(cnr, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof(info)));
    EXPECT_EQ(info.cFields, 2u);
    EXPECT_EQ(info.cRecords, 0u);
    EXPECT_EQ(info.flWindowAttr, 0x58008u);
}

TEST_F(ContainerTest, ColumnsAreFoundFromTheFirstByNext) {
    open();
    addColumns();
    PFIELDINFO first = column(0);
    PFIELDINFO second = column(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->offStruct, offsetof(ITEM, Mark));
    EXPECT_EQ(second->offStruct, offsetof(ITEM, Title));
    EXPECT_EQ(column(2), nullptr);
}

TEST_F(ContainerTest, EveryIconIsDrawnAtTheContainersIconSize) {
    for (LONG size : {32, 16}) {
        SCOPED_TRACE(size);
        open();
        setInfo(size);
        addColumns();
        addItems({"A", "B"});
        const auto shown = pm::testing::shownContainer(cnr);
        ASSERT_EQ(shown.rows.size(), 2u);
        for (const auto& row : shown.rows) {
            ASSERT_TRUE(row.cells[0].isIcon);
            EXPECT_EQ(row.cells[0].icon, mark);
            EXPECT_EQ(row.cells[0].iconSize.cx, size);
            EXPECT_EQ(row.cells[0].iconSize.cy, size);
        }
        WinDestroyWindow(dlg);
        dlg = NULLHANDLE;
    }
}

TEST_F(ContainerTest, TheTextColumnReadsThroughTheRecordsPointer) {
    open();
    setInfo();
    addColumns();
    const auto items = addItems({"Before"});
    std::strcpy(items[0]->Title, "After");
    EXPECT_EQ(pm::testing::shownContainer(cnr).rows[0].cells[1].text, "After");
    items[0]->Title = nullptr;
    EXPECT_EQ(pm::testing::shownContainer(cnr).rows[0].cells[1].text, "");
}

TEST_F(ContainerTest, ALineBreakInATitleShowsAsALineBreakInATallerRow) {
    open();
    setInfo(16);
    addColumns();
    const auto items = addItems({"One", "Two\r\nLines"});
    EXPECT_EQ(pm::testing::shownContainer(cnr).rows[1].cells[1].text, "Two\nLines");
    RECTL one{};
    RECTL two{};
    QUERYRECORDRECT q{sizeof(q), &items[0]->core, FALSE, CMA_TEXT};
    WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&one), MPFROMP(&q));
    q.pRecord = &items[1]->core;
    WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&two), MPFROMP(&q));
    EXPECT_GT(two.yTop - two.yBottom, one.yTop - one.yBottom);
    EXPECT_EQ(one.yBottom, two.yTop) << "the second row follows the first directly";
}

TEST_F(ContainerTest, AnIconIsPlacedByItsColumnsAlignment) {
    open();
    setInfo(16);
    addColumns();
    PFIELDINFO title = column(1);
    addItems({"A much longer title than the heading"});
    // The centred icon column is as wide as its heading, wider than the icon.
    const auto centred = pm::testing::shownContainer(cnr).rows[0].cells[0];
    column(0)->flData = (column(0)->flData & ~CFA_CENTER) | CFA_LEFT;
    WinSendMsg(cnr, CM_INVALIDATEDETAILFIELDINFO, MPVOID, MPVOID);
    const auto left = pm::testing::shownContainer(cnr).rows[0].cells[0];
    EXPECT_GT(centred.iconOffset, left.iconOffset);
    EXPECT_NE(title, nullptr);
}

TEST_F(ContainerTest, NoColumnsAreMadeWhenMemoryIsShort) {
    open();
    pm::testing::ContainerMemoryShortage shortage(false, true);
    EXPECT_EQ(PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCDETAILFIELDINFO, MPFROMSHORT(4), MPVOID)),
              nullptr);
}

} // namespace
} // namespace cnrtest
