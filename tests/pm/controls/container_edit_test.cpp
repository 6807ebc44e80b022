// In-place editing of a text cell: opening by request and by the gestures,
// the typing, and the handshake that puts the text into the record's own
// memory and never beyond the room the owner reports.
#include "container_fixture.h"

#include <cstring>

namespace cnrtest {
namespace {

class EditTest : public ContainerTest {
  protected:
    void SetUp() override {
        ContainerTest::SetUp();
        open();
        setInfo(16);
        addColumns();
        items = addItems({"Alpha", "Beta"});
    }
    bool openOn(PITEM item, PFIELDINFO field) {
        CNREDITDATA req{sizeof(CNREDITDATA), cnr, &item->core, field, nullptr, 0, CID_LEFTDVWND};
        return LONGFROMMR(WinSendMsg(cnr, CM_OPENEDIT, MPFROMP(&req), MPVOID)) != 0;
    }
    void type(const std::string& s) {
        for (char c : s) {
            pm::testing::postChar(cnr, KC_CHAR, static_cast<UCHAR>(c), 0);
        }
        pump();
    }
    void key(USHORT vk, USHORT kc = 0) {
        pm::testing::postChar(cnr, KC_VIRTUALKEY | kc, 0, vk);
        pump();
    }
    std::vector<PITEM> items;
};

TEST_F(EditTest, TheTypedTextGoesIntoTheRecordsMemoryAfterTheOwnerAgrees) {
    char* const memory = items[0]->Title;
    ASSERT_TRUE(openOn(items[0], column(1)));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), cnr);
    type("Gamma");
    EXPECT_EQ(pm::testing::shownContainer(cnr).editText, "Gamma");
    EXPECT_STREQ(items[0]->Title, "Alpha") << "nothing is written before the edit ends";
    key(VK_NEWLINE);
    EXPECT_EQ(codes(), (std::vector<USHORT>{CN_BEGINEDIT, CN_REALLOCPSZ, CN_ENDEDIT}));
    const Notice& realloc = notices()[notices().size() - 2];
    EXPECT_EQ(realloc.record, &items[0]->core);
    EXPECT_EQ(realloc.detail, 6u) << "the size the new text needs, terminator included";
    EXPECT_EQ(realloc.text, "Alpha") << "asked before the text is written";
    EXPECT_EQ(items[0]->Title, memory) << "the same memory, not a new copy";
    EXPECT_STREQ(memory, "Gamma");
    EXPECT_EQ(notices().back().text, "Gamma");
    EXPECT_FALSE(pm::testing::shownContainer(cnr).editText.has_value());
}

TEST_F(EditTest, TheTextStaysWithinTheRoomTheOwnerReports) {
    struct Case {
        const char* typed;
        ULONG room;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"abcdefgh", 5, "abcd"},
        {"ab\xC3\xA9z", 4, "ab"}, // never half of a two-byte character
        {"ab", 50, "ab"},         // enough room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::strcpy(items[0]->Title, "Alpha");
        reallocRoom() = c.room;
        ASSERT_TRUE(openOn(items[0], column(1)));
        type(c.typed);
        key(VK_NEWLINE);
        EXPECT_STREQ(items[0]->Title, c.kept);
    }
}

TEST_F(EditTest, ALineBreakIsCutWholeOrNotAtAll) {
    reallocRoom() = 4;
    ASSERT_TRUE(openOn(items[0], column(1)));
    type("ab");
    key(VK_NEWLINE, KC_CTRL);
    type("c");
    EXPECT_EQ(pm::testing::shownContainer(cnr).editText, "ab\nc");
    key(VK_NEWLINE);
    EXPECT_STREQ(items[0]->Title, "ab");
}

TEST_F(EditTest, TypingStopsAtTheRoomGivenWhenTheEditBegins) {
    beginEditRoom() = 6;
    ASSERT_TRUE(openOn(items[1], column(1)));
    type("1234567890");
    EXPECT_EQ(pm::testing::shownContainer(cnr).editText, "12345");
}

TEST_F(EditTest, RefusalOrCancelLeavesTheTextAsItWas) {
    reallocAnswer() = FALSE;
    ASSERT_TRUE(openOn(items[0], column(1)));
    type("Refused");
    key(VK_NEWLINE);
    EXPECT_STREQ(items[0]->Title, "Alpha");
    notices().clear();
    ASSERT_TRUE(openOn(items[0], column(1)));
    type("Cancelled");
    key(VK_ESC);
    EXPECT_STREQ(items[0]->Title, "Alpha");
    EXPECT_EQ(codes(), (std::vector<USHORT>{CN_BEGINEDIT, CN_ENDEDIT}));
    // An edit that changes nothing does not ask for room either.
    notices().clear();
    ASSERT_TRUE(openOn(items[0], column(1)));
    key(VK_NEWLINE);
    EXPECT_EQ(codes(), (std::vector<USHORT>{CN_BEGINEDIT, CN_ENDEDIT}));
}

TEST_F(EditTest, EditingKeysWorkOnWholeCharacters) {
    ASSERT_TRUE(openOn(items[0], column(1)));
    key(VK_END); // keeps the text, caret at its end
    key(VK_BACKSPACE);
    type("!");
    key(VK_HOME);
    key(VK_DELETE);
    key(VK_RIGHT);
    type("-");
    EXPECT_EQ(pm::testing::shownContainer(cnr).editText, "l-ph!");
    key(VK_END);
    key(VK_NEWLINE, KC_CTRL);
    key(VK_BACKSPACE); // the line break goes as one
    EXPECT_EQ(pm::testing::shownContainer(cnr).editText, "l-ph!");
}

TEST_F(EditTest, OnlyEditableTextCellsOpen) {
    EXPECT_FALSE(openOn(items[0], column(0))) << "the icon column is read-only";
    PITEM loose = allocItem("Loose");
    EXPECT_FALSE(openOn(loose, column(1)));
    EXPECT_TRUE(notices().empty() || codes().empty());
    WinDestroyWindow(dlg);
    dlg = NULLHANDLE;
    open(kReadOnlyDialog);
    setInfo(16);
    addColumns();
    const auto shown = addItems({"Fixed"});
    EXPECT_FALSE(openOn(shown[0], column(1)));
    pm::testing::postClick(cnr, pm::testing::cellPoint(cnr, &shown[0]->core, 1), KC_ALT);
    key(VK_F2);
    EXPECT_FALSE(pm::testing::shownContainer(cnr).editText.has_value());
}

TEST_F(EditTest, AltClickAndF2OpenTheEditorOnATitle) {
    pm::testing::postClick(cnr, pm::testing::cellPoint(cnr, &items[1]->core, 1), KC_ALT);
    pump();
    EXPECT_EQ(pm::testing::shownContainer(cnr).editText, "Beta");
    EXPECT_EQ(notices().back().code, CN_BEGINEDIT);
    EXPECT_EQ(notices().back().record, &items[1]->core);
    key(VK_ESC);
    // Alt+click on the read-only icon column only selects.
    pm::testing::postClick(cnr, pm::testing::cellPoint(cnr, &items[0]->core, 0), KC_ALT);
    pump();
    EXPECT_FALSE(pm::testing::shownContainer(cnr).editText.has_value());
    EXPECT_TRUE(items[0]->core.flRecordAttr & CRA_CURSORED);
    key(VK_F2);
    EXPECT_EQ(pm::testing::shownContainer(cnr).editText, "Alpha");
}

TEST_F(EditTest, ClickingElsewhereEndsTheEditKeepingTheText) {
    ASSERT_TRUE(openOn(items[0], column(1)));
    type("Kept");
    pm::testing::postClick(cnr, pm::testing::cellPoint(cnr, &items[1]->core, 1));
    pump();
    EXPECT_STREQ(items[0]->Title, "Kept");
    EXPECT_TRUE(items[1]->core.flRecordAttr & CRA_SELECTED);
}

TEST_F(EditTest, RemovingTheEditedRecordEndsTheEditWithoutWriting) {
    char* const memory = items[0]->Title;
    ASSERT_TRUE(openOn(items[0], column(1)));
    type("Gone");
    EXPECT_EQ(remove(items[0], CMA_INVALIDATE), 1);
    EXPECT_STREQ(memory, "Alpha");
    EXPECT_EQ(codes(), (std::vector<USHORT>{CN_BEGINEDIT, CN_ENDEDIT}));
}

TEST_F(EditTest, AnOwnerThatRemovesTheRecordWhileAskedGetsNothingWritten) {
    char* const memory = items[0]->Title;
    onNotice() = [this](USHORT code, PVOID) {
        if (code == CN_REALLOCPSZ) {
            remove(items[0], CMA_INVALIDATE); // kept, so its memory can be read after
        }
    };
    ASSERT_TRUE(openOn(items[0], column(1)));
    type("Gone");
    key(VK_NEWLINE);
    EXPECT_STREQ(memory, "Alpha");
    EXPECT_EQ(walk().size(), 1u);
}

TEST_F(EditTest, AnOwnerThatFreesTheRecordWhileAskedIsNotHandedItBack) {
    PRECORDCORE ended = reinterpret_cast<PRECORDCORE>(1);
    onNotice() = [this, &ended](USHORT code, PVOID data) {
        if (code == CN_REALLOCPSZ) {
            remove(items[0], CMA_FREE | CMA_INVALIDATE);
        }
        if (code == CN_ENDEDIT) {
            ended = static_cast<PCNREDITDATA>(data)->pRecord;
        }
    };
    ASSERT_TRUE(openOn(items[0], column(1)));
    type("Gone");
    key(VK_NEWLINE);
    EXPECT_EQ(ended, nullptr);
    EXPECT_EQ(walk().size(), 1u);
}

} // namespace
} // namespace cnrtest
