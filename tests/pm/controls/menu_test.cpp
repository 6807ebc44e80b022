// Menus from templates and their item attributes: what MM_SETITEMATTR
// changes, where it looks, and what it leaves alone.
#include "pm/controls/menu_fixture.h"

using namespace menutest;

namespace {

// Loads menus from a template, changes and queries item attributes through window messages, and
// reads the result back from the menu itself. Plain tests share the fixture's menu and dialog; the
// parameterised ones make one change per AttrCase, then compare both the reply and the state left
// behind. The change can be limited to the top level or extended into submenus, which is why reply
// and final state are checked apart.
class Menus : public MenuTest {};

TEST_F(Menus, TemplateStatesAreLoadedSubmenusIncluded) {
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, MPVOID, MPVOID)), 6u)
        << "separators count, the submenu's items do not";
    EXPECT_EQ(attr(kOpen), 0u);
    EXPECT_EQ(attr(kPaste), MIA_DISABLED);
    EXPECT_EQ(attr(kBefore), 0u);
    EXPECT_EQ(attr(kAfter), MIA_DISABLED);
    EXPECT_FALSE(WinIsWindowVisible(menu)) << "a loaded menu shows only when popped up";
}

TEST_F(Menus, EachLoadIsAFreshCopyOfTheTemplate) {
    // The change has to come before the second load: if both menus shared their items, the second
    // would then show kPaste enabled instead of disabled as in the template.
    ASSERT_TRUE(setDisabled(kPaste, false));
    const HWND second = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenu);
    ASSERT_NE(second, menu);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(second, MM_QUERYITEMATTR, MPFROM2SHORT(kPaste, TRUE),
                                    MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED);
    EXPECT_EQ(attr(kPaste), 0u);
}

struct AttrCase {
    const char* name;
    USHORT id;
    bool search;
    bool disable;
    BOOL found;
    ULONG after; // MIA_DISABLED of the item afterwards, searched everywhere
};

class SetItemAttr : public MenuTest, public ::testing::WithParamInterface<AttrCase> {};

TEST_P(SetItemAttr, ChangesTheItemWhereItIsLookedFor) {
    const AttrCase c = GetParam();
    EXPECT_EQ(setDisabled(c.id, c.disable, c.search), c.found);
    // An after of 0 can mean an enabled item or no item at all, so c.found has to tell them apart.
    // kAfter without the search replies FALSE yet still reads MIA_DISABLED, because this query
    // does look into the submenu.
    EXPECT_EQ(attr(c.id), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetItemAttr,
    ::testing::Values(AttrCase{"DisablesATopItem", kOpen, false, true, TRUE, MIA_DISABLED},
                      AttrCase{"EnablesTheSubmenuItself", kPaste, false, false, TRUE, 0},
                      AttrCase{"ReachesIntoTheSubmenuWhenAsked", kAfter, true, false, TRUE, 0},
                      AttrCase{"LeavesTheSubmenuAloneOtherwise", kAfter, false, false, FALSE,
                               MIA_DISABLED},
                      AttrCase{"DisablesASubmenuItem", kBefore, true, true, TRUE, MIA_DISABLED},
                      AttrCase{"UnknownItem", 999, true, true, FALSE, 0},
                      AttrCase{"SeparatorsAreNoItems", kSeparator, true, true, FALSE, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Menus, TheMaskSaysWhichAttributesChange) {
    // A mask without MIA_DISABLED changes nothing, whatever the values say.
    EXPECT_TRUE(LONGFROMMR(
        WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kPaste, TRUE), MPFROM2SHORT(0, 0))));
    EXPECT_EQ(attr(kPaste), MIA_DISABLED);
    // A query answers only what its mask asks for.
    EXPECT_EQ(
        LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(kPaste, TRUE), MPFROMSHORT(0))),
        0u);
}

TEST_F(Menus, UnknownMenusAndBadHandlesLoadAndAnswerNothing) {
    EXPECT_EQ(WinLoadMenu(HWND_OBJECT, NULLHANDLE, 999), NULLHANDLE);
    // kOpen is a valid item id, so the 0 can only come from the kind of window asked.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(dlg, MM_SETITEMATTR, MPFROM2SHORT(kOpen, TRUE),
                                    MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED))),
              0u)
        << "a dialog is no menu";
}

TEST_F(Menus, AMenuOfAFrameGoesWithTheFrame) {
    const HWND own = WinLoadMenu(dlg, NULLHANDLE, kMenu);
    ASSERT_NE(own, NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(own, QW_OWNER), dlg);
    WinDestroyWindow(dlg);
    EXPECT_FALSE(WinIsWindow(hab, own));
    // The window is already destroyed, so the stale handle must not stay in the fixture.
    dlg = NULLHANDLE;
}

} // namespace
