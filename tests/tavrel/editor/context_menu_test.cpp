// The pop-up menus of the list: the record menu on a record, the list menu
// on the empty part, the Start Protocol item of a SHUTDOWN list, and the
// Pickup and Drop items following a pending pickup.
#include "edit_dialog_fixture.h"

#include "editor/editor_state.h"
#include "resources/tavrel_ids.h"

namespace editor_test {
namespace {

class ContextMenus : public EditDialogTest, public ::testing::WithParamInterface<USHORT> {
  protected:
    // The request is posted, so the menu is not open yet when this returns; look for it in a later
    // action.
    static void MenuOn(std::size_t n) {
        PUSERRECORD rec = Record(n);
        ASSERT_NE(rec, nullptr);
        pm::testing::postContextMenu(List(), pm::testing::cellPoint(List(), &rec->RecordCore, 1));
    }
    // An item that the menu lacks counts as not disabled, and at() throws when no menu with that
    // index has opened.
    bool Disabled(std::size_t menu, USHORT id) {
        const auto* item = driver.popupMenus().at(menu).item(id);
        return item && item->disabled;
    }
};

TEST_P(ContextMenus, TheRecordMenuActsOnTheRecordUnderThePointer) {
    const USHORT mode = GetParam();
    WriteList(mode, {"A", "B", "C"});
    // The menu must open at this pointer position, whatever the place of the record.
    driver.setPointerPos(POINTL{300, 400});
    driver.then([] { MenuOn(1); }).then([this, mode] {
        ASSERT_EQ(driver.popupMenus().size(), 1u);
        const auto& m = driver.popupMenus()[0];
        EXPECT_EQ(m.owner, Editor());
        EXPECT_EQ(m.position.x, 300);
        EXPECT_EQ(m.position.y, 400);
        EXPECT_EQ(m.options, PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
        EXPECT_EQ(Disabled(0, IDM_EDITSTARTPROT), mode == EVENTMODE_SHUTDOWN);
        EXPECT_FALSE(Disabled(0, IDM_PICKUP));
        EXPECT_TRUE(Disabled(0, IDM_DROP));
        // The request alone makes B the selected record and the current event, so the menu's
        // commands act on it.
        EXPECT_EQ(Selected(), "B");
        EXPECT_STREQ(CurEventData.Description, "B");
    });
    // Pickup from the menu, then Move from the list's Drop submenu.
    driver.chooseMenuItem(IDM_PICKUP).then([] {
        EXPECT_EQ(PickupRecord, Record(1));
        // C becomes the target of the move: B, picked up above, lands after it, which turns A, B,
        // C into A, C, B.
        Select(2);
        pm::testing::postContextMenu(List(), pm::testing::pointBelowRecords(List()));
    });
    driver.then([this] {
        ASSERT_EQ(driver.popupMenus().size(), 2u);
        EXPECT_EQ(driver.popupMenus()[1].item(IDM_EDITTITLE), nullptr) << "not the list menu";
        EXPECT_FALSE(Disabled(1, IDM_DROP));
    });
    driver.chooseMenuItem(IDM_MOVE).then([this] {
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "C", "B"}));
        MenuOn(0);
    });
    driver.then([this] {
        EXPECT_FALSE(Disabled(2, IDM_PICKUP)) << "the pickup did not end";
        EXPECT_TRUE(Disabled(2, IDM_DROP));
    });
    // The menu is dismissed first, so that Alt+V reaches the editor.
    driver.dismissMenu().altChar('v');
    EXPECT_EQ(RunEditor(mode), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles(mode == EVENTMODE_STARTUP ? "STARTUP.DAT" : "SHUTDOWN.DAT"),
              (std::vector<std::string>{"A", "C", "B"}));
}

INSTANTIATE_TEST_SUITE_P(BothLists, ContextMenus,
                         ::testing::Values(EVENTMODE_STARTUP, EVENTMODE_SHUTDOWN));

// GetParam has a value only in the TEST_P instances, so this test on the same fixture names its
// list itself.
TEST_F(ContextMenus, NoMenuOpensWhileATitleIsEdited) {
    WriteList(EVENTMODE_STARTUP, {"A", "B"});
    // These keys start a new title after A, as the saved order A, Z, B shows.
    driver.altChar('p').altChar('y').then([] {
        ASSERT_TRUE(InEditMode);
        MenuOn(0);
    });
    // Z still goes into the title, so the refused menu has not ended the editing.
    driver.type("Z").then([this] { EXPECT_TRUE(driver.popupMenus().empty()); });
    driver.altChar('v');
    RunEditor(EVENTMODE_STARTUP);
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "Z", "B"}));
}

} // namespace
} // namespace editor_test
