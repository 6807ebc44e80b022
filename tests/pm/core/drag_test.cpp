// The drag services as message sequences: what the source and the targets
// get, in order, while DrgDrag follows the pointer.
#include "pm/core/layer_fixture.h"
#include "pm/drag.h"

#include <array>
#include <cstring>
#include <map>

using namespace coretest;
using namespace std::chrono_literals;

namespace {

constexpr ULONG kItemId = 99;

// How each target answers a drag over it.
std::map<HWND, USHORT>& answers() {
    static std::map<HWND, USHORT> a;
    return a;
}

struct DragSeen {
    HWND hwnd;
    ULONG msg;
    POINTL pt;
};
std::vector<DragSeen>& dragSeen() {
    static std::vector<DragSeen> d;
    return d;
}

MRESULT TargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case DM_DRAGOVER:
    case DM_DROP:
    case DM_DRAGLEAVE: {
        log().push_back({hwnd, msg, 0});
        const POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp2)),
                        static_cast<SHORT>(SHORT2FROMMP(mp2))};
        dragSeen().push_back({hwnd, msg, pt});
        auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
        if (msg == DM_DROP) {
            const PDRAGITEM item = DrgQueryDragitemPtr(info, 0);
            DrgSendTransferMsg(item->hwndItem, DM_ENDCONVERSATION, MPFROMLONG(item->ulItemID),
                               MPFROMLONG(DMFL_TARGETSUCCESSFUL));
        }
        if (msg == DM_DRAGOVER) {
            return MRFROM2SHORT(answers()[hwnd], DO_COPY);
        }
        return nullptr;
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class DragTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        answers().clear();
        dragSeen().clear();
        reaction() = [](HWND, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT {
            if (msg == DM_ENDCONVERSATION) {
                log().push_back({source(), msg, LONGFROMMP(mp1)});
                return nullptr;
            }
            return kDefault;
        };
        src =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
        ASSERT_NE(src, NULLHANDLE);
        source() = src;
        // Two targets: a window of the source dialog and a window of its own.
        a = WinCreateWindow(src, WC_STATIC, "", WS_VISIBLE, 0, 0, 50, 50, src, HWND_TOP, 30,
                            nullptr, nullptr);
        b = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 0, 0, 50, 50, HWND_DESKTOP,
                            HWND_TOP, 31, nullptr, nullptr);
        ASSERT_NE(a, NULLHANDLE);
        ASSERT_NE(b, NULLHANDLE);
        WinSubclassWindow(a, TargetProc);
        WinSubclassWindow(b, TargetProc);
        info = DrgAllocDraginfo(1);
        ASSERT_NE(info, nullptr);
        DRAGITEM item{};
        item.hwndItem = src;
        item.ulItemID = kItemId;
        item.hstrSourceName = DrgAddStrHandle("Item");
        ASSERT_TRUE(DrgSetDragitem(info, &item, sizeof(item), 0));
        log().clear();
    }
    void TearDown() override {
        DrgFreeDraginfo(info);
        WinDestroyWindow(b);
        WinDestroyWindow(src);
        LayerTest::TearDown();
    }
    static HWND& source() {
        static HWND s = NULLHANDLE;
        return s;
    }
    HWND drag() {
        DRAGIMAGE img{};
        img.cb = sizeof(img);
        img.hImage = kIcon;
        img.fl = DRG_ICON;
        return DrgDrag(src, info, &img, 1, VK_ENDDRAG, nullptr);
    }
    // The log without the source dialog's own start-up messages.
    std::vector<Logged> dragLog() const {
        std::vector<Logged> out;
        for (const Logged& l : log()) {
            if (l.msg != WM_CONTROL) {
                out.push_back(l);
            }
        }
        return out;
    }

    static constexpr HPOINTER kIcon = 0x4242;
    HWND src = NULLHANDLE;
    HWND a = NULLHANDLE;
    HWND b = NULLHANDLE;
    PDRAGINFO info = nullptr;
};

struct SequenceCase {
    const char* name;
    USHORT answerA;
    USHORT answerB;
    std::function<void(pm::testing::Driver&, HWND ta, HWND tb)> script;
    std::vector<std::pair<char, ULONG>> expected; // 'a', 'b' or 's' (the source)
    char taker;                                   // the window DrgDrag returns, '-' for none
};

TEST_F(DragTest, TargetsAndSourceGetTheirMessagesInOrder) {
    const std::vector<SequenceCase> cases = {
        {"within one window",
         DOR_DROP,
         DOR_DROP,
         [](auto& d, HWND ta, HWND) {
             d.dragOver(ta, {5, 5}).dragOver(ta, {6, 7}).drop(ta, {8, 9});
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DRAGOVER}, {'a', DM_DROP}, {'s', DM_ENDCONVERSATION}},
         'a'},
        {"onto another window",
         DOR_DROP,
         DOR_DROP,
         [](auto& d, HWND ta, HWND tb) {
             d.dragOver(ta, {5, 5}).dragOver(tb, {1, 1}).drop(tb, {2, 2});
         },
         {{'a', DM_DRAGOVER},
          {'a', DM_DRAGLEAVE},
          {'b', DM_DRAGOVER},
          {'b', DM_DROP},
          {'s', DM_ENDCONVERSATION}},
         'b'},
        {"released straight over a window never passed",
         DOR_DROP,
         DOR_DROP,
         [](auto& d, HWND, HWND tb) {
             d.dragOutside().drop(tb, {3, 3});
         },
         {{'b', DM_DRAGOVER}, {'b', DM_DROP}, {'s', DM_ENDCONVERSATION}},
         'b'},
        {"released over nothing",
         DOR_DROP,
         DOR_DROP,
         [](auto& d, HWND ta, HWND) {
             d.dragOver(ta, {5, 5}).dragOutside().dropOutside();
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DRAGLEAVE}},
         '-'},
        {"released over a window that refused",
         DOR_DROP,
         DOR_NODROP,
         [](auto& d, HWND ta, HWND tb) {
             d.dragOver(ta, {5, 5}).drop(tb, {2, 2});
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DRAGLEAVE}, {'b', DM_DRAGOVER}, {'b', DM_DRAGLEAVE}},
         '-'},
        {"a window that first refused and then accepts",
         DOR_NEVERDROP,
         DOR_DROP,
         [](auto& d, HWND ta, HWND) {
             d.dragOver(ta, {5, 5})
                 .then([ta] { answers()[ta] = DOR_DROP; })
                 .dragOver(ta, {5, 6})
                 .drop(ta, {5, 6});
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DRAGOVER}, {'a', DM_DROP}, {'s', DM_ENDCONVERSATION}},
         'a'},
        {"cancelled with Escape",
         DOR_DROP,
         DOR_DROP,
         [](auto& d, HWND ta, HWND) {
             d.dragOver(ta, {5, 5}).cancelDrag();
         },
         {{'a', DM_DRAGOVER}, {'a', DM_DRAGLEAVE}},
         '-'},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        answers()[a] = c.answerA;
        answers()[b] = c.answerB;
        c.script(driver, a, b);
        const HWND taken = drag();
        std::vector<Logged> want;
        for (const auto& [who, msg] : c.expected) {
            const HWND h = who == 'a' ? a : who == 'b' ? b : src;
            want.push_back({h, msg, msg == DM_ENDCONVERSATION ? kItemId : 0});
        }
        EXPECT_EQ(dragLog(), want);
        EXPECT_EQ(taken, c.taker == 'a' ? a : c.taker == 'b' ? b : NULLHANDLE);
        EXPECT_FALSE(pm::testing::Driver::drag().active);
    }
}

TEST_F(DragTest, TargetsGetThePointerInTheirOwnCoordinatesAndTheIconFollowsIt) {
    answers()[a] = DOR_DROP;
    answers()[b] = DOR_NODROP;
    std::vector<pm::testing::DragView> views;
    auto look = [&] { views.push_back(pm::testing::Driver::drag()); };
    driver.dragOver(a, {12, 34}).then(look).dragOver(b, {-3, 7}).then(look).drop(a, {40, 2});
    EXPECT_EQ(drag(), a);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_TRUE(views[0].active);
    EXPECT_EQ(views[0].source, src);
    EXPECT_EQ(views[0].pointer, kIcon);
    EXPECT_EQ(views[0].over, a);
    EXPECT_TRUE(views[0].canDrop);
    EXPECT_EQ(views[1].over, b);
    EXPECT_FALSE(views[1].canDrop) << "the no-drop form over a window that refuses";
    // Over a, leaving a, over b, leaving b, over a where released, the drop.
    ASSERT_EQ(dragSeen().size(), 6u);
    EXPECT_EQ(dragSeen()[0].pt.x, 12);
    EXPECT_EQ(dragSeen()[0].pt.y, 34);
    EXPECT_EQ(dragSeen()[2].pt.x, -3);
    EXPECT_EQ(dragSeen()[4].msg, DM_DRAGOVER);
    EXPECT_EQ(dragSeen()[5].msg, DM_DROP);
    EXPECT_EQ(dragSeen()[5].pt.x, 40);
    EXPECT_EQ(info->hwndSource, src);
    EXPECT_EQ(info->xDrop, 40);
    EXPECT_EQ(info->yDrop, 2);
}

TEST_F(DragTest, PostedMessagesAndTimersKeepTheirOrderDuringADrag) {
    answers()[a] = DOR_DROP;
    WinStartTimer(hab, src, 1, 1000);
    reaction() = [&](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (msg == WM_TIMER) {
            // Posted in hand: handled before the drop already waiting as input.
            WinPostMsg(h, WM_USER + 2, MPVOID, MPVOID);
            WinPostMsg(h, WM_USER + 3, MPVOID, MPVOID);
            return nullptr;
        }
        return kDefault;
    };
    WinPostMsg(src, WM_USER + 1, MPVOID, MPVOID); // waiting when the drag starts
    driver.dragOver(a, {1, 1}).advance(1000ms).drop(a, {2, 2});
    EXPECT_EQ(drag(), a);
    WinStopTimer(hab, src, 1);
    EXPECT_EQ(dragLog(), (std::vector<Logged>{{src, WM_USER + 1, 0},
                                              {a, DM_DRAGOVER, 0},
                                              {src, WM_TIMER, 1},
                                              {src, WM_USER + 2, 0},
                                              {src, WM_USER + 3, 0},
                                              {a, DM_DROP, 0}}));
}

TEST_F(DragTest, AQuitEndsTheDragAndIsLeftForTheEnclosingLoop) {
    answers()[a] = DOR_DROP;
    driver.dragOver(a, {1, 1}).then([&] { WinPostMsg(src, WM_QUIT, MPVOID, MPVOID); });
    EXPECT_EQ(drag(), NULLHANDLE);
    EXPECT_EQ(dragLog(), (std::vector<Logged>{{a, DM_DRAGOVER, 0}, {a, DM_DRAGLEAVE, 0}}));
    QMSG m{};
    ASSERT_FALSE(WinGetMsg(hab, &m, NULLHANDLE, 0, 0));
    EXPECT_EQ(m.msg, WM_QUIT);
}

TEST_F(DragTest, ADragWithAnUnknownDraginfoOrWithinAnotherDoesNotStart) {
    DRAGINFO bogus{};
    EXPECT_EQ(DrgDrag(src, &bogus, nullptr, 0, VK_ENDDRAG, nullptr), NULLHANDLE);
    EXPECT_EQ(DrgDrag(NULLHANDLE, info, nullptr, 0, VK_ENDDRAG, nullptr), NULLHANDLE);
    HWND inner = a;
    driver.then([&] { inner = DrgDrag(src, info, nullptr, 0, VK_ENDDRAG, nullptr); }).dropOutside();
    EXPECT_EQ(drag(), NULLHANDLE);
    EXPECT_EQ(inner, NULLHANDLE);
    EXPECT_TRUE(dragLog().empty());
}

TEST_F(LayerTest, StringHandlesCopyTheirTextWithinTheBuffer) {
    const HSTR h = DrgAddStrHandle("/usr/bin/");
    const HSTR empty = DrgAddStrHandle("");
    ASSERT_NE(h, NULLHANDLE);
    EXPECT_NE(DrgAddStrHandle("/usr/bin/"), h) << "each call makes a handle of its own";
    std::array<char, 32> buf{};
    EXPECT_EQ(DrgQueryStrName(h, buf.size(), buf.data()), 9u);
    EXPECT_STREQ(buf.data(), "/usr/bin/");
    EXPECT_EQ(DrgQueryStrNameLen(h), 9u);
    std::array<char, 5> small{};
    EXPECT_EQ(DrgQueryStrName(h, small.size(), small.data()), 4u);
    EXPECT_STREQ(small.data(), "/usr");
    buf.fill('x');
    EXPECT_EQ(DrgQueryStrName(empty, buf.size(), buf.data()), 0u);
    EXPECT_STREQ(buf.data(), "");
    EXPECT_EQ(DrgQueryStrName(NULLHANDLE, buf.size(), buf.data()), 0u);
    EXPECT_EQ(DrgQueryStrName(h + 1000, buf.size(), buf.data()), 0u);
    EXPECT_TRUE(DrgDeleteStrHandle(h));
    EXPECT_EQ(DrgQueryStrName(h, buf.size(), buf.data()), 0u);
    EXPECT_FALSE(DrgDeleteStrHandle(h));
}

TEST_F(LayerTest, DraginfoHoldsItsItemsAndRefusesWhatLiesOutsideIt) {
    EXPECT_EQ(DrgAllocDraginfo(0), nullptr);
    const PDRAGINFO info = DrgAllocDraginfo(2);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->cditem, 2);
    EXPECT_EQ(info->cbDragitem, sizeof(DRAGITEM));
    EXPECT_EQ(DrgQueryDragitemCount(info), 2u);
    DRAGITEM item{};
    item.ulItemID = 7;
    EXPECT_TRUE(DrgSetDragitem(info, &item, sizeof(item), 1));
    EXPECT_FALSE(DrgSetDragitem(info, &item, sizeof(item), 2));
    EXPECT_FALSE(DrgSetDragitem(info, &item, sizeof(item) - 1, 0));
    ASSERT_NE(DrgQueryDragitemPtr(info, 1), nullptr);
    EXPECT_EQ(DrgQueryDragitemPtr(info, 1)->ulItemID, 7u);
    EXPECT_EQ(DrgQueryDragitemPtr(info, 0)->ulItemID, 0u) << "items start cleared";
    EXPECT_EQ(DrgQueryDragitemPtr(info, 2), nullptr);
    DRAGITEM copy{};
    EXPECT_TRUE(DrgQueryDragitem(info, sizeof(copy), &copy, 1));
    EXPECT_EQ(copy.ulItemID, 7u);
    EXPECT_TRUE(DrgFreeDraginfo(info));
    EXPECT_FALSE(DrgFreeDraginfo(info));
    EXPECT_EQ(DrgQueryDragitemPtr(info, 0), nullptr);
}

} // namespace
