// Drags over the list: the owner is asked with CN_DRAGAFTER naming the record
// the drop line follows, the line is drawn only where the owner accepts, and
// a drop reports the place with CN_DROP.
#include "container_fixture.h"
#include "pm/drag.h"

namespace cnrtest {
namespace {

const auto kFirst = reinterpret_cast<PRECORDCORE>(static_cast<std::uintptr_t>(CMA_FIRST));

class DragOverListTest : public ContainerTest {
  protected:
    void SetUp() override {
        ContainerTest::SetUp();
        open();
        setInfo(16);
        addColumns();
        items = addItems({"A", "B", "C"});
        info = DrgAllocDraginfo(1);
        ASSERT_NE(info, nullptr);
    }
    void TearDown() override {
        DrgFreeDraginfo(info);
        ContainerTest::TearDown();
    }
    RECTL rect(std::size_t i) {
        RECTL r{};
        QUERYRECORDRECT q{sizeof(q), &items[i]->core, FALSE, CMA_TEXT};
        EXPECT_TRUE(LONGFROMMR(WinSendMsg(cnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&q))));
        return r;
    }
    POINTL upperHalf(std::size_t i) { return POINTL{5, rect(i).yTop - 2}; }
    POINTL lowerHalf(std::size_t i) { return POINTL{5, rect(i).yBottom + 1}; }
    std::vector<Notice> heard(USHORT code) {
        std::vector<Notice> out;
        for (const Notice& n : notices()) {
            if (n.code == code) {
                out.push_back(n);
            }
        }
        return out;
    }
    HWND drag() { return DrgDrag(dlg, info, nullptr, 0, VK_ENDDRAG, nullptr); }
    // Pixels from the top of the list to the bottom edge of record i.
    LONG bottomFromTop(std::size_t i) {
        RECTL w{};
        WinQueryWindowRect(cnr, &w);
        return w.yTop - rect(i).yBottom;
    }
    std::function<void()> lineAt(std::vector<std::optional<LONG>>& out) {
        return [this, &out] { out.push_back(pm::testing::shownContainer(cnr).dropLineY); };
    }

    std::vector<PITEM> items;
    PDRAGINFO info = nullptr;
};

TEST_F(DragOverListTest, TheOwnerHearsTheRecordTheDropLineFollowsAndTheDrop) {
    dragAnswer() = MRFROM2SHORT(DOR_DROP, DO_COPY);
    std::vector<std::optional<LONG>> lines;
    driver.dragOver(cnr, upperHalf(1))
        .then(lineAt(lines))
        .dragOver(cnr, upperHalf(0))
        .then(lineAt(lines))
        .dragOver(cnr, pm::testing::pointBelowRecords(cnr))
        .then(lineAt(lines))
        .drop(cnr, lowerHalf(1));
    EXPECT_EQ(drag(), cnr);

    const auto over = heard(CN_DRAGAFTER);
    ASSERT_EQ(over.size(), 3u);
    EXPECT_EQ(over[0].record, &items[0]->core);
    EXPECT_EQ(over[1].record, kFirst) << "ahead of the first record";
    EXPECT_EQ(over[2].record, &items[2]->core) << "below the last record: after it";
    const auto drops = heard(CN_DROP);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].record, &items[1]->core);

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], bottomFromTop(0));
    ASSERT_TRUE(lines[1].has_value());
    EXPECT_LT(*lines[1], bottomFromTop(0)) << "the line above the first record";
    EXPECT_EQ(lines[2], bottomFromTop(2));
    EXPECT_FALSE(pm::testing::shownContainer(cnr).dropLineY) << "the line goes with the drop";
}

TEST_F(DragOverListTest, ARefusedDragShowsNoLineAndLeavingClearsIt) {
    std::vector<std::optional<LONG>> lines;
    driver.dragOver(cnr, upperHalf(2))
        .then(lineAt(lines))
        .then([] { dragAnswer() = MRFROM2SHORT(DOR_DROP, DO_COPY); })
        .dragOver(cnr, upperHalf(2))
        .then(lineAt(lines))
        .dragOutside()
        .then(lineAt(lines))
        .dropOutside();
    EXPECT_EQ(drag(), NULLHANDLE);
    EXPECT_EQ(lines,
              (std::vector<std::optional<LONG>>{std::nullopt, bottomFromTop(1), std::nullopt}));
    EXPECT_EQ(heard(CN_DRAGLEAVE).size(), 1u);
    EXPECT_TRUE(heard(CN_DROP).empty());
}

// A drag resting at the bottom edge of a long list scrolls it a line at a
// time and asks the owner again as rows pass under the pointer, up to the
// end; over the headings it scrolls back up. Away from the edges, and once
// the drag has left, the list stays where it is.
TEST_F(DragOverListTest, ADragRestingAtAnEdgeScrollsTheListTowardsIt) {
    dragAnswer() = MRFROM2SHORT(DOR_DROP, DO_COPY);
    std::vector<std::string> more;
    for (int i = 0; i < 17; ++i) {
        more.push_back("R" + std::to_string(i));
    }
    const std::vector<PITEM> added = addItems(more);
    RECTL win{};
    WinQueryWindowRect(cnr, &win);
    const POINTL bottomEdge{5, 1};
    const POINTL overHeadings{5, win.yTop - 2};
    const POINTL middle{5, win.yTop / 2};
    std::vector<LONG> scrolled;
    auto note = [&] { scrolled.push_back(pm::testing::shownContainer(cnr).scrollY); };
    auto rest = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            driver.advance(std::chrono::milliseconds(50));
        }
    };
    std::size_t askedBeforeResting = 0;
    PRECORDCORE lastAsked = nullptr;

    driver.dragOver(cnr, bottomEdge).then(note);
    rest(3);
    driver.then(note).then([&] { askedBeforeResting = heard(CN_DRAGAFTER).size(); });
    rest(200);
    driver.then(note).then([&] { lastAsked = heard(CN_DRAGAFTER).back().record; });
    driver.dragOver(cnr, middle);
    rest(20);
    driver.then(note).dragOver(cnr, overHeadings);
    rest(200);
    driver.then(note).dragOver(cnr, bottomEdge).dragOutside().then(note);
    rest(20);
    driver.then(note).dropOutside();
    EXPECT_EQ(drag(), NULLHANDLE);

    ASSERT_EQ(scrolled.size(), 7u);
    EXPECT_EQ(scrolled[0], 0);
    EXPECT_GT(scrolled[1], 0) << "resting at the bottom edge scrolls down";
    EXPECT_GT(scrolled[2], scrolled[1]);
    EXPECT_EQ(lastAsked, &added.back()->core) << "scrolled to the end, after the last record";
    EXPECT_GT(askedBeforeResting, 1u) << "the owner is asked again while the pointer rests";
    EXPECT_EQ(scrolled[3], scrolled[2]) << "away from the edges the list stays";
    EXPECT_EQ(scrolled[4], 0) << "over the headings it scrolls back to the top";
    EXPECT_EQ(scrolled[6], scrolled[5]) << "a drag that left scrolls nothing";
    EXPECT_FALSE(pm::testing::shownContainer(cnr).dropLineY);
}

TEST_F(DragOverListTest, AnEmptyListReportsNoRecord) {
    dragAnswer() = MRFROM2SHORT(DOR_DROP, DO_COPY);
    for (PITEM item : items) {
        remove(item, CMA_FREE | CMA_INVALIDATE);
    }
    items.clear();
    driver.drop(cnr, POINTL{5, 5});
    EXPECT_EQ(drag(), cnr);
    const auto drops = heard(CN_DROP);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].record, nullptr);
}

TEST_F(DragOverListTest, ADragStartedOnTheListRunsWhileTheOwnerHandlesItsStart) {
    dragAnswer() = MRFROM2SHORT(DOR_DROP, DO_COPY);
    HWND taken = NULLHANDLE;
    std::vector<USHORT> seenDuringDrag;
    onNotice() = [&](USHORT code, PVOID data) {
        if (code == CN_INITDRAG && static_cast<PCNRDRAGINIT>(data)->pRecord) {
            taken = drag();
        } else if (code == CN_DRAGAFTER || code == CN_DROP) {
            seenDuringDrag.push_back(code);
        }
    };
    driver.dragOver(cnr, lowerHalf(2)).drop(cnr, lowerHalf(2));
    pm::testing::postBeginDrag(cnr, pm::testing::cellPoint(cnr, &items[0]->core, 1));
    pump();
    EXPECT_EQ(taken, cnr);
    EXPECT_EQ(seenDuringDrag, (std::vector<USHORT>{CN_DRAGAFTER, CN_DROP}));
}

TEST_F(DragOverListTest, AFileFromAnotherProgramIsReportedAsADragOfTheProgramsOwn) {
    dragAnswer() = MRFROM2SHORT(DOR_DROP, DO_COPY);
    std::vector<std::pair<USHORT, PDRAGINFO>> seen;
    onNotice() = [&](USHORT code, PVOID data) {
        if (code == CN_DRAGAFTER || code == CN_DROP) {
            seen.emplace_back(code, static_cast<PCNRDRAGINFO>(data)->pDragInfo);
        }
    };
    std::vector<std::optional<LONG>> lines;
    driver.dragFilesOver(cnr, upperHalf(0), {"/usr/bin/editor"})
        .then(lineAt(lines))
        .dropFiles(cnr, lowerHalf(1), {"/usr/bin/editor"})
        .then([this] {
            WinDismissDlg(dlg, 1);
            WinPostMsg(dlg, WM_USER + 9, MPVOID, MPVOID);
        });
    WinProcessDlg(dlg);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(lines[0].has_value());
    EXPECT_LT(*lines[0], bottomFromTop(0)) << "the line above the first record";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].first, CN_DROP);
    for (const auto& [code, given] : seen) {
        ASSERT_NE(given, nullptr);
        EXPECT_EQ(given->hwndSource, NULLHANDLE);
        EXPECT_EQ(given->cditem, 1);
    }
    const auto over = heard(CN_DRAGAFTER);
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[0].record, kFirst);
    EXPECT_EQ(over[1].record, &items[1]->core);
    ASSERT_EQ(heard(CN_DROP).size(), 1u);
    EXPECT_EQ(heard(CN_DROP)[0].record, &items[1]->core);
    EXPECT_FALSE(pm::testing::shownContainer(cnr).dropLineY) << "the line goes with the drop";
}

} // namespace
} // namespace cnrtest
