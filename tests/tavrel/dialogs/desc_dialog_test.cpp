// Dialog 1500, the title of one event: which titles it takes, which it
// refuses with which message, and what it leaves in CurEventData.
#include "dialogs/desc_dialog.h"
#include "resources/tavrel_ids.h"
#include "tavrel/dialogs/dialog_fixture.h"

#include "pm/controls.h"

#include <optional>

namespace {

using dialogs_test::DialogTest;
using dialogs_test::Place;

constexpr const char* kEmpty = "The Decription Field needs to be filled in.";
constexpr const char* kUsed = "The Decription specified is already being used.";

class DescDialog : public DialogTest {
  protected:
    // The event's title, in the table and in CurEventData; the dialog's
    // window is kept as soon as it is up.
    void Start(const char* title) {
        std::strcpy(CurEventData.Description, title);
        Place(0, title);
        driver.then([this] { dlg_ = Dialog(DLG_DESC); });
    }
    // Replaces the field's text by typing, as a user who cleared it would.
    void Retype(const std::string& text) {
        driver.then([] { WinSetDlgItemText(Dialog(DLG_DESC), ID_DESC_TITLE, ""); }).type(text);
    }
    // Every refusal is an ATTENTION box with OK and the warning icon, owned
    // by the dialog; the title field has the focus again afterwards.
    void ExpectRefusals(const std::vector<std::string>& texts) {
        std::vector<std::string> shown;
        for (const auto& box : driver.messageBoxes()) {
            shown.push_back(box.text);
            EXPECT_EQ(box.caption, "ATTENTION");
            EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(box.owner, dlg_);
        }
        EXPECT_EQ(shown, texts);
    }
    HWND dlg_ = NULLHANDLE;
};

TEST_F(DescDialog, OpensCentredWithTheTitleInItsFieldAndKeepsTheStartingTitle) {
    Start("Notepad");
    driver.then([] {
        const HWND dlg = Dialog(DLG_DESC);
        ExpectCentred(dlg);
        EXPECT_EQ(Text(dlg, ID_DESC_TITLE), "Notepad");
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, ID_DESC_TITLE));
        EXPECT_STREQ(PrevEventDesc, "Notepad");
        EXPECT_EQ(
            LONGFROMMR(WinSendDlgItemMsg(dlg, ID_DESC_TITLE, MLM_QUERYTEXTLIMIT, MPVOID, MPVOID)),
            50);
    });
    driver.click(DID_CANCEL);
    EXPECT_EQ(Run(DescControl, DLG_DESC), DID_CANCEL);
    EXPECT_STREQ(CurEventData.Description, "Notepad");
    EXPECT_FALSE(driver.starved());
}

struct TitleCase {
    const char* name;
    std::vector<const char*> others;  // titles of the other events of the list
    std::optional<std::string> typed; // nullopt: the field is left as it opened
    ULONG result;
    std::string stored; // CurEventData.Description afterwards
    std::vector<std::string> refusals;
};

class DescDialogTitles : public DescDialog, public ::testing::WithParamInterface<TitleCase> {};

// Each case ends with OK; after a refusal the user gives up with Cancel.
TEST_P(DescDialogTitles, OkTakesOnlyANewUnusedTitle) {
    const TitleCase& c = GetParam();
    Start("Notepad");
    for (std::size_t i = 0; i < c.others.size(); ++i) {
        Place(static_cast<int>(i) + 1, c.others[i]);
    }
    if (c.typed) {
        Retype(*c.typed);
    }
    driver.click(DID_OK);
    for (std::size_t i = 0; i < c.refusals.size(); ++i) {
        driver.answerMessageBox(MBID_OK).then([&c] {
            const HWND dlg = Dialog(DLG_DESC);
            EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dlg, ID_DESC_TITLE));
            EXPECT_EQ(Text(dlg, ID_DESC_TITLE), c.typed.value_or("Notepad"))
                << "the refused title is no longer as typed";
        });
    }
    if (!c.refusals.empty()) {
        driver.click(DID_CANCEL);
    }
    EXPECT_EQ(Run(DescControl, DLG_DESC), c.result);
    EXPECT_EQ(CurEventData.Description, c.stored);
    ExpectRefusals(c.refusals);
    EXPECT_STREQ(EventData[0]->Description, "Notepad") << "the dialog changed the table";
    EXPECT_EQ(driver.pendingActions(), 0u) << "the dialog ended too early";
    EXPECT_FALSE(driver.starved());
}

INSTANTIATE_TEST_SUITE_P(
    Titles, DescDialogTitles,
    ::testing::Values(
        TitleCase{"Unchanged", {}, std::nullopt, DID_CANCEL, "Notepad", {}},
        TitleCase{"OnlyLetterCaseChanged", {}, "NOTEPAD", DID_OK, "NOTEPAD", {}},
        TitleCase{"LetterCaseChangedToAnotherEventsTitle",
                  {"NOTEPAD"},
                  "NOTEPAD",
                  DID_CANCEL,
                  "NOTEPAD",
                  {kUsed}},
        TitleCase{"NewTitle", {"Backup"}, "Editor", DID_OK, "Editor", {}},
        TitleCase{
            "AnotherEventsTitle", {"Mail", "Backup"}, "Backup", DID_CANCEL, "Backup", {kUsed}},
        TitleCase{"AnotherEventsTitleInOtherCase", {"Backup"}, "backup", DID_OK, "backup", {}},
        TitleCase{"Empty", {}, "", DID_CANCEL, "Notepad", {kEmpty}}),
    [](const auto& param) { return std::string(param.param.name); });

// A line break is part of the title: "Two" and "Two" CR LF "lines" differ.
TEST_F(DescDialog, ALineBreakIsKeptAndMakesATitleOfItsOwn) {
    Start("Notepad");
    Place(1, "Twolines");
    Retype("Two");
    driver.key(VK_NEWLINE).type("lines").click(DID_OK);
    EXPECT_EQ(Run(DescControl, DLG_DESC), DID_OK);
    EXPECT_STREQ(CurEventData.Description, "Two\r\nlines");
}

TEST_F(DescDialog, AFiftyCharacterTitleKeepsItsFirstFortyNine) {
    Start("Notepad");
    const std::string typed = std::string(49, 'a') + "bcd";
    Retype(typed);
    driver.then([] { EXPECT_EQ(Text(Dialog(DLG_DESC), ID_DESC_TITLE).size(), 50u); });
    driver.click(DID_OK);
    EXPECT_EQ(Run(DescControl, DLG_DESC), DID_OK);
    EXPECT_EQ(std::string(CurEventData.Description), std::string(49, 'a'));
}

// Closing runs the checks of OK: an empty title keeps the dialog open, a
// good one is taken.
TEST_F(DescDialog, CloseBehavesAsOk) {
    Start("Notepad");
    Retype("");
    driver.then(Close).answerMessageBox(MBID_OK).then([] { Dialog(DLG_DESC); });
    Retype("Editor");
    driver.then(Close);
    EXPECT_EQ(Run(DescControl, DLG_DESC), DID_OK);
    EXPECT_STREQ(CurEventData.Description, "Editor");
    ExpectRefusals({kEmpty});
    EXPECT_FALSE(driver.starved());
}

// After a refusal the user can mend the title and OK again.
TEST_F(DescDialog, ARefusedTitleCanBeMended) {
    Start("Notepad");
    Place(1, "Backup");
    Retype("Backup");
    driver.click(DID_OK).answerMessageBox(MBID_OK).type(" 2").click(DID_OK);
    EXPECT_EQ(Run(DescControl, DLG_DESC), DID_OK);
    EXPECT_STREQ(CurEventData.Description, "Backup 2");
    ExpectRefusals({kUsed});
}

TEST_F(DescDialog, EscapeCancels) {
    Start("Notepad");
    Retype("Editor");
    driver.key(VK_ESC);
    EXPECT_EQ(Run(DescControl, DLG_DESC), DID_CANCEL);
    EXPECT_STREQ(CurEventData.Description, "Notepad");
}

} // namespace
