// Radio buttons and check boxes as the property dialogs use them: groups
// from WS_GROUP in template order, BN_CLICKED to the owner, arrow keys
// within a group.
#include "pm/controls/controls_fixture.h"

using namespace ctltest;

namespace {

class Buttons : public ControlsTest {};

struct ClickCase {
    const char* name;
    std::vector<ULONG> clicks;
    std::vector<ULONG> checked; // of kWait, kDelay, kEnable, kStd, kEnh
};

class ButtonClicks : public Buttons, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, LeaveTheseChecked) {
    const ClickCase c = GetParam();
    for (ULONG id : c.clicks) {
        driver.click(id);
    }
    run();
    std::vector<ULONG> checked;
    for (ULONG id : {kWait, kDelay, kEnable, kStd, kEnh}) {
        if (check(id)) {
            checked.push_back(id);
        }
    }
    EXPECT_EQ(checked, c.checked);
    std::vector<Note> clicked;
    for (ULONG id : c.clicks) {
        clicked.push_back({id, BN_CLICKED});
    }
    EXPECT_EQ(notes(), clicked) << "each click is told to the owner, checked or not";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClicks,
    ::testing::Values(
        ClickCase{"AutoRadioSelects", {kWait}, {kWait}},
        ClickCase{"AutoRadioDeselectsItsMate", {kWait, kDelay}, {kDelay}},
        ClickCase{"CheckBoxInTheGroupKeepsItsState", {kEnable, kDelay, kWait}, {kWait, kEnable}},
        ClickCase{"CheckBoxToggles", {kEnable, kEnable}, {}},
        ClickCase{"PlainRadioLeavesTheCheckToItsOwner", {kStd, kEnh}, {}},
        ClickCase{"GroupsAreApart", {kDelay, kStd}, {kDelay}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Buttons, SetCheckOnAnAutomaticRadioDeselectsItsGroupButNotPlainRadios) {
    WinSendDlgItemMsg(dlg, kWait, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    WinSendDlgItemMsg(dlg, kEnable, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dlg, kDelay, BM_SETCHECK, MPFROMSHORT(1), MPVOID)), 0)
        << "BM_SETCHECK answers the previous state";
    EXPECT_EQ(check(kWait), 0);
    EXPECT_EQ(check(kDelay), 1);
    EXPECT_EQ(check(kEnable), 1);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dlg, kWait, BM_QUERYCHECKINDEX, MPVOID, MPVOID)), 1u);

    // The owner keeps a pair of plain radios exclusive itself.
    WinSendDlgItemMsg(dlg, kStd, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    WinSendDlgItemMsg(dlg, kEnh, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    EXPECT_EQ(check(kStd), 1);
    EXPECT_EQ(check(kEnh), 1);
    EXPECT_TRUE(notes().empty()) << "setting a check is not a click";
}

TEST_F(Buttons, ArrowKeysMoveThroughTheGroupSelectingAutomaticRadios) {
    focus(kWait);
    notes().clear();
    driver.key(VK_DOWN).then([this] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kDelay));
        EXPECT_EQ(check(kDelay), 1);
        EXPECT_EQ(check(kWait), 0);
    });
    driver.key(VK_DOWN).then([this] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kEnable));
        EXPECT_EQ(check(kEnable), 0) << "a check box is reached, not toggled";
    });
    // Past the end of the group the focus comes round to its first radio;
    // the static that starts the group cannot take it.
    driver.key(VK_DOWN).then([this] {
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kWait));
        EXPECT_EQ(check(kWait), 1);
    });
    driver.key(VK_UP);
    run();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kEnable));
    const std::vector<Note> expected = {{kDelay, BN_CLICKED}, {kWait, BN_CLICKED}};
    EXPECT_EQ(notes(), expected);
}

TEST_F(Buttons, ArrowKeysPassOverDisabledItems) {
    WinEnableControl(dlg, kDelay, FALSE);
    focus(kWait);
    driver.key(VK_DOWN);
    run();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kEnable));
    EXPECT_EQ(check(kDelay), 0);
}

TEST_F(Buttons, ADisabledButtonTakesNoClick) {
    WinEnableControl(dlg, kEnable, FALSE);
    driver.click(kEnable).then([this] {
        EXPECT_EQ(check(kEnable), 0);
        EXPECT_TRUE(notes().empty());
        WinEnableControl(dlg, kEnable, TRUE);
    });
    driver.click(kEnable);
    run();
    EXPECT_EQ(check(kEnable), 1);
}

TEST_F(Buttons, SpaceClicksTheFocusedButton) {
    focus(kEnable);
    driver.key(VK_SPACE);
    run();
    EXPECT_EQ(check(kEnable), 1);
}

TEST_F(Buttons, TabFollowsTheTemplateOrderPastDisabledControls) {
    WinEnableControl(dlg, kDelay, FALSE);
    std::vector<HWND> visited;
    focus(kTitle);
    for (int i = 0; i < 8; ++i) {
        driver.key(VK_TAB).then([&] { visited.push_back(WinQueryFocus(HWND_DESKTOP)); });
    }
    run();
    const std::vector<HWND> expected = {item(kPath), item(kWait), item(kEnable), item(kSpin),
                                        item(kStd),  item(kEnh),  item(kOk),     item(kCancel)};
    EXPECT_EQ(visited, expected);
}

TEST_F(Buttons, TheFirstTabStopHasTheFocusWhenTheDialogOpens) {
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(kTitle));
}

} // namespace
