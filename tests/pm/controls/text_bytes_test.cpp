// Texts are UTF-8 and text limits count bytes, as the records that keep the
// texts do; a character is typed, erased, kept or cut only whole.
#include "pm/controls/controls_fixture.h"

#include <cstring>

using namespace ctltest;

namespace {

class TextBytes : public ControlsTest {
  protected:
    // A fresh dialog for each case of a table: a run ends the dialog.
    void reload() {
        WinDestroyWindow(dlg);
        dlg =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
        notes().clear();
    }
    void setLimit(ULONG id, ULONG limit) {
        WinSendDlgItemMsg(dlg, id, id == kTitle ? MLM_SETTEXTLIMIT : EM_SETTEXTLIMIT,
                          MPFROMLONG(limit), MPVOID);
    }
};

TEST_F(TextBytes, TypingKeepsWholeCharactersWithinTheByteLimit) {
    struct Case {
        ULONG id;
        ULONG limit;
        const char* typed;
        const char* kept;
        bool overflow;
    };
    const std::vector<Case> cases = {
        {kPath, 4, "Caf\xC3\xA9", "Caf", true},          // é takes two bytes
        {kPath, 5, "Caf\xC3\xA9", "Caf\xC3\xA9", false}, // exactly room for it
        {kPath, 4,
         "\xE2\x82\xAC"
         "uro",
         "\xE2\x82\xAC"
         "u",
         true},                                  // € takes three
        {kTitle, 4, "Caf\xC3\xA9", "Caf", true}, // the multi-line edit too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.limit) + " bytes");
        reload();
        setLimit(c.id, c.limit);
        focus(c.id);
        driver.type(c.typed);
        run();
        EXPECT_EQ(text(c.id), c.kept);
        const USHORT overflowCode = c.id == kTitle ? MLN_OVERFLOW : EN_OVERFLOW;
        bool overflowed = false;
        for (const Note& n : notesOf(c.id)) {
            overflowed |= n.code == overflowCode;
        }
        EXPECT_EQ(overflowed, c.overflow);
    }
}

TEST_F(TextBytes, EditingKeysStepOverWholeCharacters) {
    focus(kPath);
    // "aéb": Left stands before b, Backspace takes all of é. Typed again
    // between a and b, é is passed whole by the second Right, so Delete
    // takes b.
    driver
        .type("a\xC3\xA9"
              "b")
        .key(VK_LEFT)
        .key(VK_BACKSPACE);
    driver.then([this] { EXPECT_EQ(text(kPath), "ab"); });
    driver.type("\xC3\xA9").key(VK_HOME).key(VK_RIGHT).key(VK_RIGHT).key(VK_DELETE);
    run();
    EXPECT_EQ(text(kPath), "a\xC3\xA9");
}

TEST_F(TextBytes, TextSetOrCutByALowerLimitEndsOnAWholeCharacter) {
    WinSendDlgItemMsg(dlg, kPath, EM_SETTEXTLIMIT, MPFROMSHORT(4), MPVOID);
    WinSetDlgItemText(dlg, kPath, "Caf\xC3\xA9");
    EXPECT_EQ(text(kPath), "Caf");

    WinSendDlgItemMsg(dlg, kPath, EM_SETTEXTLIMIT, MPFROMSHORT(10), MPVOID);
    WinSetDlgItemText(dlg, kPath, "\xC3\xA9\xC3\xA9\xC3\xA9");
    WinSendDlgItemMsg(dlg, kPath, EM_SETTEXTLIMIT, MPFROMSHORT(5), MPVOID);
    EXPECT_EQ(text(kPath), "\xC3\xA9\xC3\xA9");

    WinSendDlgItemMsg(dlg, kTitle, MLM_SETTEXTLIMIT, MPFROMLONG(3), MPVOID);
    WinSetDlgItemText(dlg, kTitle, "a\xC3\xA9z");
    EXPECT_EQ(text(kTitle), "a\xC3\xA9");
}

TEST_F(TextBytes, AShortBufferReadsWholeCharactersOnly) {
    WinSendDlgItemMsg(dlg, kPath, EM_SETTEXTLIMIT, MPFROMSHORT(20), MPVOID);
    WinSetDlgItemText(dlg, kPath, "Caf\xC3\xA9!");
    struct Case {
        LONG buffer;
        const char* read;
    };
    for (const Case& c : std::vector<Case>{{5, "Caf"}, {6, "Caf\xC3\xA9"}, {8, "Caf\xC3\xA9!"}}) {
        SCOPED_TRACE(c.buffer);
        char buf[16];
        std::memset(buf, 'x', sizeof buf);
        const LONG n = WinQueryWindowText(item(kPath), c.buffer, buf);
        EXPECT_EQ(std::string(buf), c.read);
        EXPECT_EQ(n, static_cast<LONG>(std::strlen(c.read)));
    }
}

} // namespace
