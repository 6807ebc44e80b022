// The About box as the main panel opens it: Alt+A, its texts, Escape that
// does nothing and Enter on its default button.
#include "common/icon_pointers.h"
#include "common/window_helpers.h"
#include "dialogs/about_box.h"
#include "resources/tavrel_ids.h"
#include "shell/main_panel.h"
#include "tavrel/common/app_fixture.h"

using namespace shelltest;

namespace {

// Drives the main panel and its About box with scripted input. Steps are queued on the driver
// first and run inside WinProcessDlg, each seeing what the input before it has done. The last step
// posts WM_QUIT to the panel, which ends that loop and lets the test go on. Only the TEST_P test
// may call GetParam, which gives the letter typed with Alt.
class AboutBox : public ShellTest, public ::testing::WithParamInterface<char> {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        panel = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, MainControl, NULLHANDLE, DLG_MAIN, nullptr);
        ASSERT_NE(panel, NULLHANDLE);
        CentreDlgBox2(panel);
    }
    void TearDown() override {
        WinDestroyWindow(panel);
        ShellTest::TearDown();
    }
    // Any other active modal window, the panel included, gives NULLHANDLE, so one call tells both
    // that the box is open and that it is closed.
    static HWND about() {
        const HWND top = pm::testing::Driver::activeModal();
        return WinQueryWindowUShort(top, QWS_ID) == DLG_ABOUT ? top : NULLHANDLE;
    }
    HWND panel = NULLHANDLE;
};

TEST_P(AboutBox, OpensWithAltAShowsItsTextsIgnoresEscapeAndClosesWithEnter) {
    driver.altChar(GetParam()).then([] {
        const HWND box = about();
        // A failed ASSERT leaves only this lambda. The later steps still run, so the loop still
        // gets its WM_QUIT.
        ASSERT_NE(box, NULLHANDLE) << "the About box is not open";
        EXPECT_EQ(itemText(box, ID_ABOUT_PRODUCT), "Tavrel");
        EXPECT_EQ(itemText(box, ID_ABOUT_VERSION), "Version 00.03.000 for OS/2 v3.x");
        char line[101];
        for (const auto& [id, string] :
             {std::pair{ID_ABOUT_NOTICE, IDS_NOTICE}, std::pair{ID_ABOUT_AUTHOR, IDS_AUTHOR},
              std::pair{ID_ABOUT_DATE, IDS_DATE}}) {
            WinLoadString(hAB, NULLHANDLE, string, sizeof(line), line);
            EXPECT_EQ(itemText(box, id), line);
            // Without this, a missing string and an empty field would compare equal and pass.
            EXPECT_FALSE(itemText(box, id).empty());
        }
        EXPECT_EQ(itemText(box, ID_ABOUT_FRAME), "");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(box, DID_OK));
        SWP swp;
        WinQueryWindowPos(box, &swp);
        // Centred across the screen: with a width of 1024 and a box of 400, x is 312.
        EXPECT_EQ(swp.x, (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2);
        EXPECT_FALSE(WinIsWindowEnabled(WinQueryWindow(box, QW_OWNER)))
            << "the panel takes no input meanwhile";
    });
    driver.key(VK_ESC).then([] { EXPECT_NE(about(), NULLHANDLE) << "Escape closed the box"; });
    driver.key(VK_NEWLINE).then([this] {
        EXPECT_EQ(about(), NULLHANDLE) << "Enter did not close the box";
        EXPECT_TRUE(WinIsWindowEnabled(panel));
        WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID);
    });
    WinProcessDlg(panel);
    EXPECT_FALSE(driver.starved());
}

INSTANTIATE_TEST_SUITE_P(BothCases, AboutBox, ::testing::Values('a', 'A'));

TEST_F(AboutBox, OkEndsTheBoxWithOne) {
    // Queued first, because WinDlgBox returns only once the box is dismissed.
    driver.click(DID_OK);
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, panel, AboutControl, NULLHANDLE, DLG_ABOUT, nullptr), 1u);
}

TEST_F(AboutBox, TheMainPanelWearsTheProgramIconAndIgnoresOtherCommands) {
    // Rules out a match of two null handles in the next check.
    ASSERT_NE(hPtrTavrel, NULLHANDLE);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(panel, WM_QUERYICON, MPVOID, MPVOID)), hPtrTavrel);
    // Escape, and the commands of the editors that are not there yet, leave
    // the panel as it is.
    driver.key(VK_ESC).then([this] {
        for (USHORT cmd : {ID_MAIN_STARTUP, ID_MAIN_SHUTDOWN}) {
            // Sent and not posted, so the panel has handled both commands before the next step
            // looks at it.
            WinSendMsg(panel, WM_COMMAND, MPFROMSHORT(cmd), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
        }
    });
    driver.then([this] {
        EXPECT_EQ(pm::testing::Driver::activeModal(), panel);
        EXPECT_TRUE(WinIsWindowVisible(panel));
        WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID);
    });
    WinProcessDlg(panel);
}

} // namespace
