// Pop-up menus on the real display: the QMenu shows the items of the menu
// window as they are, and the user's gestures on it (a mnemonic, a click on
// an item, Escape) reach the owner as the layer's messages.
#include "pm/qt/qt_fixture.h"
#include "pm/testing/driver.h"
#include "qt/peer.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include <vector>

using namespace qttest;

namespace {

// Opens a menu window as a pop-up and acts on the QMenu that shows it, checking what the owner
// frame receives. A test first gives the driver the steps to run while the menu is open, then
// calls popUp(), which returns once the menu has closed and the posted messages have been handled.
// Steps find the QMenu with shownMenu() and use Qt keys or actions on it; OwnerProc collects the
// resulting WM_COMMAND ids in commands. Steps set up after popUp() would come too late.
constexpr ULONG kMenu = 5;
constexpr USHORT kEdit = 11;
constexpr USHORT kSave = 12;
constexpr USHORT kDrop = 13;
constexpr USHORT kCopy = 14;
constexpr USHORT kMove = 15;
constexpr ULONG kOptions = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD;

const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        // The tests rely on this order: Qt's action list counts the separator, so "Dr~op" is index
        // 3 and "~Move" is index 1 of its submenu. The tilde before a mnemonic shows up as "&" in
        // Qt's text, and the tab keeps the key text apart from the label.
        s.menus[kMenu] = {
            {kEdit, "~Edit..."},
            {kSave, "Sa~ve\tALT-F4"},
            {0, "", MIS_SEPARATOR},
            {kDrop, "Dr~op", MIS_TEXT, MIA_DISABLED, {{kCopy, "Cop~y"}, {kMove, "~Move"}}},
        };
        return s;
    }();
    return set;
}

std::vector<USHORT> commands;

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        commands.push_back(SHORT1FROMMP(mp1));
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The pop-up on the screen now.
QMenu* shownMenu() {
    // A closed QMenu can stay among the top-level widgets, hence the test for visibility. The
    // widgetWindow() test leaves out menus that belong to no window of the layer.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMenu*>(w);
            m && m->isVisible() && pm::qt::widgetWindow(m) != NULLHANDLE) {
            return m;
        }
    }
    return nullptr;
}

// Runs no message queue itself: it is used while the menu is open, and popUp() pumps after the
// closing.
void press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

class PopupMenus : public QtLayerTest {
  protected:
    void SetUp() override {
        QtLayerTest::SetUp();
        commands.clear();
        frame = makeFrame(300, 200);
        WinSubclassWindow(frame, OwnerProc);
        menu = WinLoadMenu(frame, NULLHANDLE, kMenu);
        ASSERT_NE(menu, NULLHANDLE);
    }
    void TearDown() override {
        WinDestroyWindow(frame);
        QtLayerTest::TearDown();
    }
    // Pops the menu up and pumps what it posted once it closed.
    BOOL popUp(LONG x, LONG y) {
        // The result tells whether the menu was shown, not whether something was chosen: it is
        // TRUE after Escape as well. A choice shows up as a posted WM_COMMAND, which is why the
        // pump has to follow.
        const BOOL shown = WinPopupMenu(HWND_DESKTOP, frame, menu, x, y, 0, kOptions);
        pm::testing::pumpMessages();
        return shown;
    }

    pm::testing::Driver driver;
    pm::ResourceModule module{resources()};
    HWND frame = NULLHANDLE;
    HWND menu = NULLHANDLE;
};

TEST_F(PopupMenus, ShowsTheItemsTheirKeyTextsAndTheirStatesWithNothingSelected) {
    QStringList texts;
    std::vector<bool> enabled;
    QStringList inner;
    // A marker that is not dereferenced. The test expects nullptr at the end, and starting with
    // nullptr would let it pass even if the step below had not run.
    QAction* active = reinterpret_cast<QAction*>(1);
    QPoint topLeft;
    // The step fills locals by reference, which works because popUp() runs it while they are in
    // scope. A failed ASSERT inside leaves just the step, so dismissMenu() can still close the
    // menu.
    driver
        .then([&] {
            QMenu* m = shownMenu();
            ASSERT_NE(m, nullptr);
            for (QAction* a : m->actions()) {
                texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
                enabled.push_back(a->isEnabled());
            }
            active = m->activeAction();
            topLeft = m->geometry().topLeft();
            if (QMenu* sub = m->actions().at(3)->menu()) {
                for (QAction* a : sub->actions()) {
                    inner << a->text();
                }
            }
        })
        .dismissMenu();
    const LONG screenH = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // Row 50 from the top in the layer's count: on a screen 600 high this is 600 - 1 - 50 = 549.
    // The point given becomes the menu's top left corner.
    EXPECT_TRUE(popUp(40, screenH - 1 - 50));
    EXPECT_EQ(texts, (QStringList{"&Edit...", "Sa&ve\tALT-F4", "-", "Dr&op"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(inner, (QStringList{"Cop&y", "&Move"}));
    EXPECT_EQ(active, nullptr) << "no item starts selected";
    EXPECT_EQ(topLeft, QPoint(40, 50)) << "desktop y counts up from the bottom";
    EXPECT_TRUE(commands.empty());
}

TEST_F(PopupMenus, KeptOnTheScreenNearItsEdge) {
    QRect shown;
    // The geometry is read while the menu is open. If there is none, the empty rectangle fails the
    // check after popUp() instead of a null pointer being used.
    driver.then([&] { shown = shownMenu() ? shownMenu()->geometry() : QRect(); }).dismissMenu();
    const LONG screenW = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    // From here a menu growing right and down would leave the screen on both sides, so both
    // constrain flags in kOptions have to take effect.
    EXPECT_TRUE(popUp(screenW - 2, 1)); // the bottom right corner
    ASSERT_FALSE(shown.isEmpty());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(shown)) << "menu at " << shown.x() << "," << shown.y();
}

TEST_F(PopupMenus, AMnemonicChoosesItsItem) {
    // There is no dismissMenu() here: the key itself has to close the menu.
    driver.then([] {
        QMenu* m = shownMenu();
        ASSERT_NE(m, nullptr);
        press(m, Qt::Key_V, QStringLiteral("v"));
        // Qt reports the closing after the choice; let both arrive.
        QCoreApplication::sendPostedEvents();
    });
    EXPECT_TRUE(popUp(100, 100));
    EXPECT_EQ(commands, (std::vector<USHORT>{kSave}));
    EXPECT_EQ(shownMenu(), nullptr);
    EXPECT_EQ(driver.popupMenus().at(0).chosen, kSave);
}

TEST_F(PopupMenus, EscapeClosesItWithoutACommand) {
    driver.then([] {
        QMenu* m = shownMenu();
        ASSERT_NE(m, nullptr);
        press(m, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents();
    });
    EXPECT_TRUE(popUp(100, 100));
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(shownMenu(), nullptr);
}

TEST_F(PopupMenus, AnItemEnabledWhileOpenCanBeChosenAtOnce) {
    driver.then([this] {
        // The first pair is the item and whether to look in submenus, the second the mask and the
        // new value. So the first call clears MIA_DISABLED on kDrop and the second sets it on
        // kEdit. The QMenu is read right after, with no pump between, so it has to follow the
        // change at once.
        WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kDrop, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
        WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kEdit, TRUE),
                   MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
        QMenu* m = shownMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->actions().at(0)->isEnabled());
        QAction* drop = m->actions().at(3);
        ASSERT_TRUE(drop->isEnabled());
        drop->menu()->actions().at(1)->trigger(); // a click on Move
        QCoreApplication::sendPostedEvents();
    });
    EXPECT_TRUE(popUp(100, 100));
    EXPECT_EQ(commands, (std::vector<USHORT>{kMove}));
}

TEST_F(PopupMenus, ThePointerIsReportedWithYUp) {
    const LONG screenH = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    QCursor::setPos(123, 45);
    POINTL p{};
    ASSERT_TRUE(WinQueryPointerPos(HWND_DESKTOP, &p));
    const QPoint q = QCursor::pos(); // where the platform really put it
    EXPECT_EQ(p.x, q.x());
    // The top row is 0 for Qt and screenH - 1 for the layer. On a screen 600 high, Qt's 45 is 600
    // - 1 - 45 = 554.
    EXPECT_EQ(p.y, screenH - 1 - q.y());
}

} // namespace
