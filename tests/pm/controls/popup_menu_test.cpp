// Pop-up menus as message sequences: what the owner gets for a choice and
// for none, and what every other window goes on getting while a menu is open.
#include "pm/controls/menu_fixture.h"

using namespace menutest;
using namespace std::chrono_literals;

namespace {

// Opens pop-up menus while the driver plays a script of choices, posts and clock steps, and
// compares the recorded messages with the exact order expected. WinPopupMenu runs a loop of its
// own and returns only when the menu has closed, so whatever should happen meanwhile must be
// queued in the driver first. Some tests open the menu from a message handler inside the dialog's
// loop, others call it straight from the test body. The driver also keeps a record of each menu
// shown, which is checked beside the messages.
constexpr ULONG kMenuCommand = (static_cast<ULONG>(TRUE) << 16) | CMDSRC_MENU;
constexpr ULONG kOptions = PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD;

class PopupMenu : public MenuTest {
  protected:
    // Pops the menu up at the pointer from inside the dialog's loop, as a
    // context menu handler does, and runs that loop until the script ends.
    void popUpFromTheLoop() {
        // The handler set so far is copied into outer before it is replaced, so a test may install
        // its own reaction first and still get the messages this one does not take.
        reaction() = [this, outer = reaction()](HWND h, ULONG msg, MPARAM mp1,
                                                MPARAM mp2) -> MRESULT {
            if (h == dlg && msg == WM_USER + 1) {
                POINTL at{};
                WinQueryPointerPos(HWND_DESKTOP, &at);
                returned = WinPopupMenu(HWND_DESKTOP, dlg, menu, at.x, at.y, 0, kOptions);
                // No such message is sent; the entry is added by hand to mark in the log when the
                // call returned, with its result in the first parameter's place. That shows
                // whether a message came before or after the menu closed.
                seen().push_back({dlg, WM_USER + 99, returned, 0}); // the call has returned
                return reinterpret_cast<MRESULT>(1);
            }
            return outer ? outer(h, msg, mp1, mp2) : nullptr;
        };
        WinPostMsg(dlg, WM_USER + 1, MPVOID, MPVOID);
        // Queued behind the steps the test has already scripted, so the dialog is dismissed only
        // after the menu has had its choice or dismissal. A test must therefore script those
        // before calling this method.
        driver.then([this] { WinPostMsg(dlg, WM_USER + 50, MPVOID, MPVOID); });
        reaction() = [outer = reaction(), this](HWND h, ULONG msg, MPARAM mp1,
                                                MPARAM mp2) -> MRESULT {
            if (h == dlg && msg == WM_USER + 50) {
                WinDismissDlg(dlg, 1);
                return reinterpret_cast<MRESULT>(1);
            }
            // Here outer is the handler installed just above, so it needs no check for being
            // empty.
            return outer(h, msg, mp1, mp2);
        };
        WinProcessDlg(dlg);
    }

    BOOL returned = FALSE;
};

TEST_F(PopupMenu, AChoiceIsPostedToTheOwnerAfterTheMenuCloses) {
    // The handler reads this position back and opens the menu there, which is why the record below
    // must show 300 and 200.
    driver.setPointerPos({300, 200});
    driver.chooseMenuItem(kSave);
    popUpFromTheLoop();
    // The return marker stands before WM_COMMAND: the choice is posted, not sent, and reaches the
    // owner only once the handler has gone back to the dialog's loop.
    EXPECT_EQ(seenBy(dlg), (std::vector<Seen>{{dlg, WM_USER + 1, 0, 0},
                                              {dlg, WM_USER + 99, TRUE, 0},
                                              {dlg, WM_COMMAND, kSave, kMenuCommand},
                                              {dlg, WM_USER + 50, 0, 0}}));
    ASSERT_EQ(driver.popupMenus().size(), 1u);
    const pm::testing::PopupMenuRecord& r = driver.popupMenus()[0];
    EXPECT_EQ(r.owner, dlg);
    EXPECT_EQ(r.position.x, 300);
    EXPECT_EQ(r.position.y, 200);
    EXPECT_EQ(r.options, kOptions);
    EXPECT_EQ(r.chosen, kSave);
    ASSERT_EQ(r.items.size(), 6u);
    EXPECT_EQ(r.items[1].text, "~Save\tCtrl+S");
    // kAfter belongs to the submenu, so item() finds entries that are not among the six top-level
    // ones in items.
    ASSERT_NE(r.item(kAfter), nullptr);
    EXPECT_TRUE(r.item(kAfter)->disabled);
    EXPECT_FALSE(r.item(kBefore)->disabled);
}

TEST_F(PopupMenu, ASubmenuItemIsChosenOnceItsSubmenuIsEnabled) {
    // The template has kPaste disabled, and kBefore can be reached only through it.
    setDisabled(kPaste, false);
    driver.chooseMenuItem(kBefore);
    popUpFromTheLoop();
    // Entries 0 and 1 are the request to open and the return marker, so the choice is the third.
    EXPECT_EQ(seenBy(dlg)[2], (Seen{dlg, WM_COMMAND, kBefore, kMenuCommand}));
    EXPECT_FALSE(driver.popupMenus()[0].item(kPaste)->disabled);
}

TEST_F(PopupMenu, ClosedWithoutAChoiceSendsNothing) {
    driver.dismissMenu();
    popUpFromTheLoop();
    EXPECT_EQ(seenBy(dlg), (std::vector<Seen>{{dlg, WM_USER + 1, 0, 0},
                                              {dlg, WM_USER + 99, TRUE, 0},
                                              {dlg, WM_USER + 50, 0, 0}}));
    // The call returned TRUE here as well, so its result tells that the menu was shown, not that
    // something was chosen; a chosen of 0 stands for no choice.
    EXPECT_EQ(driver.popupMenus().at(0).chosen, 0);
}

TEST_F(PopupMenu, OtherWindowsKeepTheirTicksAndPostedMessagesWhileItIsOpen) {
    // A panel with a one-second tick behind the dialog, as a running list
    // panel would be; each tick posts the panel a message of its own.
    const HWND panel =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    WinStartTimer(hab, panel, 1, 1000);
    // Set before popUpFromTheLoop, which wraps it, so the panel's ticks still arrive here while
    // the dialog's two control messages are taken by the outer handlers.
    reaction() = [panel](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (h == panel && msg == WM_TIMER) {
            WinPostMsg(panel, WM_USER + 7, MPVOID, MPVOID);
            return reinterpret_cast<MRESULT>(1);
        }
        return nullptr;
    };
    // Each advance of 1000 ms makes the one-second timer due once, so two of them give two ticks
    // before the choice closes the menu.
    driver.then([&] { WinPostMsg(panel, WM_USER + 5, MPVOID, MPVOID); })
        .advance(1000ms)
        .advance(1000ms)
        .chooseMenuItem(kQuit);
    popUpFromTheLoop();
    // In queue order: the posted message, then each tick with the message it
    // posted, all before the menu closed; then the choice.
    EXPECT_EQ(seen(), (std::vector<Seen>{{dlg, WM_USER + 1, 0, 0},
                                         {panel, WM_USER + 5, 0, 0},
                                         {panel, WM_TIMER, 1, 0},
                                         {panel, WM_USER + 7, 0, 0},
                                         {panel, WM_TIMER, 1, 0},
                                         {panel, WM_USER + 7, 0, 0},
                                         {dlg, WM_USER + 99, TRUE, 0},
                                         {dlg, WM_COMMAND, kQuit, kMenuCommand},
                                         {dlg, WM_USER + 50, 0, 0}}));
    WinDestroyWindow(panel);
}

TEST_F(PopupMenu, AQuitPostedWhileItIsOpenClosesItAndEndsTheLoopAroundIt) {
    driver.then([this] { WinPostMsg(dlg, WM_QUIT, MPVOID, MPVOID); });
    BOOL result = FALSE;
    // popUpFromTheLoop is not used here because it queues a dismissal of its own, and this dialog
    // must be ended by the quit alone.
    reaction() = [&](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (h == dlg && msg == WM_USER + 1) {
            result = WinPopupMenu(HWND_DESKTOP, dlg, menu, 10, 10, 0, kOptions);
            return reinterpret_cast<MRESULT>(1);
        }
        return nullptr;
    };
    WinPostMsg(dlg, WM_USER + 1, MPVOID, MPVOID);
    // One WM_QUIT has to end two nested loops: the menu's closes first, and the quit must still
    // reach the dialog's loop around it.
    EXPECT_EQ(WinProcessDlg(dlg), DID_ERROR) << "the quit ended the dialog's loop";
    EXPECT_TRUE(result);
    EXPECT_EQ(driver.popupMenus().at(0).chosen, 0);
    const auto cmds = std::count_if(seen().begin(), seen().end(),
                                    [](const Seen& s) { return s.msg == WM_COMMAND; });
    EXPECT_EQ(cmds, 0);
}

TEST_F(PopupMenu, AMenuDestroyedWhileOpenEndsItsLoop) {
    reaction() = [this](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (h == dlg && msg == WM_USER + 3) {
            WinDestroyWindow(menu);
        }
        return nullptr;
    };
    driver.then([this] { WinPostMsg(dlg, WM_USER + 3, MPVOID, MPVOID); });
    // No dialog loop runs here, so the posted message can only be dispatched by the menu's own
    // loop, which then has to notice that its menu is gone.
    EXPECT_TRUE(WinPopupMenu(HWND_DESKTOP, dlg, menu, 10, 10, 0, kOptions));
    EXPECT_FALSE(WinIsWindow(hab, menu));
    EXPECT_EQ(seen(), (std::vector<Seen>{{dlg, WM_USER + 3, 0, 0}}));
}

TEST_F(PopupMenu, AnOwnerDestroyedWhileOpenGetsNothing) {
    // The owner goes while the menu is up; the choice made after that is
    // posted to no one and the menu's loop still ends.
    const HWND other =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    driver.then([other] { WinDestroyWindow(other); }).chooseMenuItem(kOpen);
    EXPECT_TRUE(WinPopupMenu(HWND_DESKTOP, other, menu, 10, 10, 0, kOptions));
    // Drains anything still queued, so a choice posted in spite of the missing owner would be
    // handled now and show up in seen().
    EXPECT_EQ(pm::testing::pumpMessages(), 0);
    EXPECT_TRUE(seen().empty());
}

TEST_F(PopupMenu, ItemsDisabledWhileOpenAreRecordedAsTheyWereShown) {
    driver.then([this] { setDisabled(kOpen, true); }).dismissMenu();
    EXPECT_TRUE(WinPopupMenu(HWND_DESKTOP, dlg, menu, 10, 10, 0, kOptions));
    // The record is a snapshot from the moment of opening, so kOpen stays enabled in it while the
    // live menu already reads disabled.
    EXPECT_FALSE(driver.popupMenus()[0].item(kOpen)->disabled);
    EXPECT_EQ(attr(kOpen), MIA_DISABLED);
}

TEST_F(PopupMenu, PositionsInAWindowAreTakenToTheDesktop) {
    SWP swp{};
    WinQueryWindowPos(dlg, &swp);
    const HWND ok = WinWindowFromID(dlg, DID_OK);
    SWP okPos{};
    WinQueryWindowPos(ok, &okPos);
    driver.dismissMenu();
    EXPECT_TRUE(WinPopupMenu(ok, dlg, menu, 3, 4, 0, kOptions));
    const POINTL p = driver.popupMenus().at(0).position;
    // The button's position is relative to the dialog and the dialog's to the desktop, so both are
    // added. A dialog at (100, 50) with its button at (20, 10) would give (123, 64).
    EXPECT_EQ(p.x, swp.x + okPos.x + 3);
    EXPECT_EQ(p.y, swp.y + okPos.y + 4);
}

struct RefusedCase {
    const char* name;
    int what; // 0 empty menu, 1 not a menu, 2 bad owner, 3 bad parent, 4 already open
};

class PopupRefused : public PopupMenu, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PopupRefused, ReturnsFalseAndShowsNothing) {
    HWND m = menu;
    HWND owner = dlg;
    HWND parent = HWND_DESKTOP;
    // Starts as TRUE so that the check below fails if the scripted second call never runs.
    BOOL inner = TRUE;
    // Cases 0 to 3 each spoil one argument and leave the others good, so a refusal can only come
    // from that one. The default case checks for itself and returns early, because its first menu
    // does open and the list of records is not empty.
    switch (GetParam().what) {
    case 0:
        m = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kEmptyMenu);
        ASSERT_NE(m, NULLHANDLE);
        break;
    case 1:
        m = dlg;
        break;
    case 2:
        owner = 0x7FFF0123;
        break;
    case 3:
        parent = 0x7FFF0123;
        break;
    default:
        // A second pop-up, of another menu, while the first is open.
        driver
            .then([&] {
                const HWND other = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenu);
                inner = WinPopupMenu(HWND_DESKTOP, dlg, other, 0, 0, 0, kOptions);
            })
            .dismissMenu();
        EXPECT_TRUE(WinPopupMenu(HWND_DESKTOP, dlg, menu, 0, 0, 0, kOptions));
        EXPECT_FALSE(inner);
        EXPECT_EQ(driver.popupMenus().size(), 1u);
        return;
    }
    EXPECT_FALSE(WinPopupMenu(parent, owner, m, 0, 0, 0, kOptions));
    EXPECT_TRUE(driver.popupMenus().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupRefused,
                         ::testing::Values(RefusedCase{"EmptyMenu", 0}, RefusedCase{"NotAMenu", 1},
                                           RefusedCase{"OwnerGone", 2},
                                           RefusedCase{"ParentGone", 3},
                                           RefusedCase{"AnotherIsOpen", 4}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PopupMenu, ThePointerIsWhereTheDriverPutIt) {
    // Starts away from the expected values, so a call that wrote nothing would be noticed.
    POINTL p{-1, -1};
    driver.setPointerPos({17, 42});
    EXPECT_TRUE(WinQueryPointerPos(HWND_DESKTOP, &p));
    EXPECT_EQ(p.x, 17);
    EXPECT_EQ(p.y, 42);
    EXPECT_FALSE(WinQueryPointerPos(HWND_DESKTOP, nullptr));
}

} // namespace
