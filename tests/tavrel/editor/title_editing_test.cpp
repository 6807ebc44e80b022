// Renaming an event in place, in the "Title" cell of its record: an edit that
// leaves no title at all gives the record back the title it had, however the
// edit ends, so that no event is saved without one.
#include "edit_dialog_fixture.h"

#include "editor/editor_state.h"
#include "resources/tavrel_ids.h"

namespace editor_test {
namespace {

constexpr const char* kUsed = "The Decription specified is already being used.";

struct EmptyTitleCase {
    const char* name;
    bool enter; // Enter ends the edit; otherwise Save ends it
};

class EmptyTitle : public EditDialogTest {};
class EmptyTitleEnds : public EmptyTitle, public ::testing::WithParamInterface<EmptyTitleCase> {};

TEST_P(EmptyTitleEnds, KeepsTheTitleTheRecordHad) {
    const EmptyTitleCase& c = GetParam();
    WriteList(EVENTMODE_STARTUP, {"A", "B", "C"});
    // F2 on the second record, its text cleared.
    driver.then([] { Select(1); }).key(VK_F2).key(VK_BACKSPACE);
    if (c.enter) {
        driver.key(VK_NEWLINE).then([this] {
            EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "C"}));
            ASSERT_NE(EventData[1], nullptr);
            EXPECT_STREQ(EventData[1]->Description, "B");
            EXPECT_EQ(Selected(), "B");
            EXPECT_TRUE(driver.messageBoxes().empty());
        });
    }
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "B", "C"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyTitleEnds,
                         ::testing::Values(EmptyTitleCase{"ByEnter", true},
                                           EmptyTitleCase{"BySave", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A copy cleared of its title gets back the title it shares with its source,
// so it is still refused as taken until it has a title of its own.
TEST_F(EmptyTitle, OfACopyIsStillRefusedAsTaken) {
    WriteList(EVENTMODE_STARTUP, {"A", "B"});
    driver.altChar('p').then([] { Select(1); }).altChar('y').then([] {
        ASSERT_TRUE(InEditMode);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "A"}));
    });
    driver.key(VK_BACKSPACE).key(VK_NEWLINE).answerMessageBox(MBID_OK).then([this] {
        ASSERT_EQ(driver.messageBoxes().size(), 1u);
        EXPECT_EQ(driver.messageBoxes()[0].text, kUsed);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "A"}));
    });
    driver.then([] { EXPECT_TRUE(InEditMode) << "editing did not reopen"; });
    driver.type("Copy").key(VK_NEWLINE).altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "B", "Copy"}));
}

} // namespace
} // namespace editor_test
