// Records: allocation, insertion at a place, removal with and without
// freeing, and the walk in list order that saving a list relies on.
#include "container_fixture.h"

#include <cstring>

namespace cnrtest {
namespace {

std::vector<std::string> titlesOf(const std::vector<PITEM>& items) {
    std::vector<std::string> out;
    for (PITEM i : items) {
        out.push_back(i->Title ? i->Title : "");
    }
    return out;
}

TEST_F(ContainerTest, AllocatesAZeroFilledChainWithRoomForTheCallersFields) {
    open();
    auto first = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(kItemExtra), MPFROMSHORT(3))));
    ASSERT_NE(first, nullptr);
    int n = 0;
    for (PRECORDCORE r = first; r; r = r->preccNextRecord) {
        ++n;
        EXPECT_EQ(r->cb, sizeof(RECORDCORE));
        EXPECT_EQ(r->flRecordAttr, 0u);
        EXPECT_EQ(r->hptrIcon, NULLHANDLE);
        auto item = reinterpret_cast<PITEM>(r);
        EXPECT_EQ(item->Title, nullptr);
        EXPECT_EQ(item->Mark, NULLHANDLE);
        // The caller's fields are its own to write.
        item->Mark = 7;
    }
    EXPECT_EQ(n, 3);
}

TEST_F(ContainerTest, AllocatesNothingForNoRecordsOrWhenMemoryIsShort) {
    open();
    EXPECT_EQ(PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(kItemExtra), MPFROMSHORT(0))),
              nullptr);
    pm::testing::ContainerMemoryShortage shortage(true, false);
    EXPECT_EQ(PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(kItemExtra), MPFROMSHORT(4))),
              nullptr);
    EXPECT_NE(PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCDETAILFIELDINFO, MPFROMSHORT(4), MPVOID)),
              nullptr);
}

TEST_F(ContainerTest, InsertsAWholeChainInOneRequestInChainOrder) {
    open();
    auto first = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(kItemExtra), MPFROMSHORT(3))));
    ASSERT_NE(first, nullptr);
    std::vector<PITEM> chain;
    for (PRECORDCORE r = first; r; r = r->preccNextRecord) {
        chain.push_back(reinterpret_cast<PITEM>(r));
    }
    RECORDINSERT ri{sizeof(RECORDINSERT), RecordOrder(CMA_END), nullptr, TRUE, CMA_TOP, 3};
    EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&ri))), 3u);
    EXPECT_EQ(walk(), chain);
}

TEST_F(ContainerTest, InsertsAtTheGivenPlace) {
    struct Case {
        const char* name;
        int after; // index of the record to insert after; -1 CMA_FIRST, -2 CMA_END, -3 none
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"after the first", 0, {"A", "N", "B", "C"}},
        {"after the last", 2, {"A", "B", "C", "N"}},
        {"at the head", -1, {"N", "A", "B", "C"}},
        {"at the end", -2, {"A", "B", "C", "N"}},
        {"with no place given", -3, {"A", "B", "C", "N"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinSendMsg(cnr, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
        const auto items = addItems({"A", "B", "C"});
        PITEM n = allocItem("N");
        PRECORDCORE order = c.after >= 0    ? &items[static_cast<std::size_t>(c.after)]->core
                            : c.after == -1 ? RecordOrder(CMA_FIRST)
                            : c.after == -2 ? RecordOrder(CMA_END)
                                            : nullptr;
        EXPECT_EQ(insertAfter(n, order), 4u);
        EXPECT_EQ(titlesOf(walk()), c.expected);
    }
}

TEST_F(ContainerTest, RefusesInsertionsThatWouldCorruptTheList) {
    open();
    const auto items = addItems({"A", "B"});
    PITEM loose = allocItem("L");
    PITEM other = allocItem("O");
    // After a record that is not in the list.
    EXPECT_EQ(insertAfter(other, &loose->core), 0u);
    // A record that is already shown.
    EXPECT_EQ(insertAfter(items[0], &items[1]->core), 0u);
    // A record this container did not allocate.
    ITEM foreign{};
    foreign.core.cb = sizeof(RECORDCORE);
    EXPECT_EQ(insertAfter(&foreign, RecordOrder(CMA_END)), 0u);
    // A chain shorter than the count.
    RECORDINSERT ri{sizeof(RECORDINSERT), RecordOrder(CMA_END), nullptr, TRUE, CMA_TOP, 2};
    loose->core.preccNextRecord = nullptr;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(loose), MPFROMP(&ri))), 0u);
    EXPECT_EQ(titlesOf(walk()), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ContainerTest, AKeptRecordGoesBackElsewhereAndTheWalkFollowsTheNewOrder) {
    open();
    const auto items = addItems({"A", "B", "C", "D"});
    // Move A behind C, as a pickup and move does: remove without freeing,
    // insert after the target.
    EXPECT_EQ(remove(items[0], CMA_INVALIDATE), 3);
    EXPECT_EQ(insertAfter(items[0], &items[2]->core), 4u);
    EXPECT_EQ(titlesOf(walk()), (std::vector<std::string>{"B", "C", "A", "D"}));
    // And the last one to the head.
    EXPECT_EQ(remove(items[3], CMA_INVALIDATE), 3);
    EXPECT_EQ(insertAfter(items[3], RecordOrder(CMA_FIRST)), 4u);
    EXPECT_EQ(titlesOf(walk()), (std::vector<std::string>{"D", "B", "C", "A"}));
    // Walking backwards from the end gives the same order reversed.
    std::vector<std::string> back;
    auto rec = static_cast<PRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(cnr, CM_QUERYRECORD, MPVOID, MPFROM2SHORT(CMA_LAST, CMA_ITEMORDER))));
    for (; rec; rec = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
                    cnr, CM_QUERYRECORD, MPFROMP(rec), MPFROM2SHORT(CMA_PREV, CMA_ITEMORDER))))) {
        back.push_back(reinterpret_cast<PITEM>(rec)->Title);
    }
    EXPECT_EQ(back, (std::vector<std::string>{"A", "C", "B", "D"}));
}

TEST_F(ContainerTest, AWholeCopyOfARecordKeepsTheListIntact) {
    // A drop within the list copies a record whole, its chain link included,
    // into a new record; the list must not follow that stale link.
    open();
    auto first = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(kItemExtra), MPFROMSHORT(3))));
    const char* names[] = {"A", "B", "C"};
    int i = 0;
    for (PRECORDCORE r = first; r; r = r->preccNextRecord) {
        reinterpret_cast<PITEM>(r)->Title = const_cast<char*>(names[i++]);
    }
    RECORDINSERT ri{sizeof(RECORDINSERT), RecordOrder(CMA_END), nullptr, TRUE, CMA_TOP, 3};
    WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&ri));
    ITEM saved = *reinterpret_cast<PITEM>(first); // links to B
    EXPECT_EQ(remove(reinterpret_cast<PITEM>(first), CMA_FREE | CMA_INVALIDATE), 2);
    PITEM copy = allocItem("");
    *copy = saved;
    const auto order = walk();
    EXPECT_EQ(insertAfter(copy, &order[1]->core), 3u);
    EXPECT_EQ(titlesOf(walk()), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(ContainerTest, RemovingAsksForRecordsOfTheList) {
    open();
    const auto items = addItems({"A", "B"});
    PITEM loose = allocItem("L");
    EXPECT_EQ(remove(loose, CMA_FREE), -1);
    EXPECT_EQ(remove(items[0], CMA_FREE | CMA_INVALIDATE), 1);
    EXPECT_EQ(titlesOf(walk()), (std::vector<std::string>{"B"}));
    // A record of the list is no starting point after its removal.
    EXPECT_EQ(remove(items[1], CMA_INVALIDATE), 0);
    EXPECT_EQ(PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYRECORD, MPFROMP(items[1]),
                                     MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))),
              nullptr);
    EXPECT_TRUE(walk().empty());
}

TEST_F(ContainerTest, ScrollingToTheEndShowsTheLastRecord) {
    open();
    setInfo(32);
    addColumns();
    const auto items = addItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    RECTL last{};
    QUERYRECORDRECT q{sizeof(QUERYRECORDRECT), &items.back()->core, FALSE, CMA_ICON | CMA_TEXT};
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&last), MPFROMP(&q))));
    EXPECT_LT(last.yBottom, 0) << "ten rows of 32 pels do not fit at first";
    WinSendMsg(cnr, CM_SCROLLWINDOW, MPFROMSHORT(CMA_VERTICAL), MPFROMLONG(10000));
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&last), MPFROMP(&q))));
    EXPECT_GE(last.yBottom, 0);
    RECTL window{};
    WinQueryWindowRect(cnr, &window);
    EXPECT_LE(last.yTop, window.yTop);
    // Scrolling back further than the start stops at the start.
    WinSendMsg(cnr, CM_SCROLLWINDOW, MPFROMSHORT(CMA_VERTICAL),
               MPFROMLONG(static_cast<ULONG>(-20000)));
    EXPECT_EQ(pm::testing::shownContainer(cnr).scrollY, 0);
}

} // namespace
} // namespace cnrtest
