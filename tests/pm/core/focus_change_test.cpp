// WM_FOCUSCHANGE: both ends of a focus move hear of it before it happens,
// the window losing the focus first, whatever moved it; a control passes it
// on to its dialog. (A click on a real widget: tests/pm/qt.)
#include "pm/core/layer_fixture.h"

#include <functional>
#include <map>

using namespace coretest;

namespace {

struct FocusMsg {
    HWND to;
    ULONG msg;
    HWND other; // mp1: the window at the other end of the move
    BOOL gaining;
    HWND focusThen; // the focus while the message was handled
    bool operator==(const FocusMsg&) const = default;
};

std::vector<FocusMsg>& seen() {
    static std::vector<FocusMsg> s;
    return s;
}
std::map<HWND, PFNWP>& oldProcs() {
    static std::map<HWND, PFNWP> m;
    return m;
}
std::function<void(HWND, MPARAM, MPARAM)>& onDialogFocusChange() {
    static std::function<void(HWND, MPARAM, MPARAM)> f;
    return f;
}

void record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_FOCUSCHANGE || msg == WM_SETFOCUS) {
        seen().push_back({hwnd, msg, HWNDFROMMP(mp1),
                          static_cast<BOOL>(SHORT1FROMMP(mp2) ? TRUE : FALSE),
                          WinQueryFocus(HWND_DESKTOP)});
    }
}

MRESULT RecordingControlProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    record(hwnd, msg, mp1, mp2);
    return oldProcs()[hwnd](hwnd, msg, mp1, mp2);
}

MRESULT FocusDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_FOCUSCHANGE) {
        record(hwnd, msg, mp1, mp2);
        if (onDialogFocusChange()) {
            onDialogFocusChange()(hwnd, mp1, mp2);
        }
    }
    if (msg == WM_USER) {
        WinDismissDlg(hwnd, 1);
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class FocusChange : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        onDialogFocusChange() = nullptr;
        open();
    }
    // A fresh dialog with the focus in its path field: a run ends a dialog.
    void open() {
        WinDestroyWindow(dlg);
        oldProcs().clear();
        dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, FocusDlgProc, NULLHANDLE, kFields, nullptr);
        name = WinWindowFromID(dlg, kName);
        path = WinWindowFromID(dlg, kPath);
        ok = WinWindowFromID(dlg, kOk);
        for (HWND h : {name, path, ok}) {
            oldProcs()[h] = WinSubclassWindow(h, RecordingControlProc);
        }
        WinSetFocus(HWND_DESKTOP, path);
        seen().clear();
    }
    void TearDown() override {
        onDialogFocusChange() = nullptr;
        WinDestroyWindow(dlg);
        LayerTest::TearDown();
    }
    // Runs the dialog's loop over the scripted input, then ends it.
    void run() {
        driver.then([this] { WinPostMsg(dlg, WM_USER, MPVOID, MPVOID); });
        WinProcessDlg(dlg);
    }
    HWND dlg = NULLHANDLE;
    HWND name = NULLHANDLE;
    HWND path = NULLHANDLE;
    HWND ok = NULLHANDLE;
};

TEST_F(FocusChange, EveryWayTheFocusMovesSendsItBeforeTheMove) {
    struct Case {
        const char* how;
        std::function<void()> move;
    };
    const std::vector<Case> cases = {
        {"WinSetFocus", [this] { WinSetFocus(HWND_DESKTOP, ok); }},
        {"the Tab key",
         [this] {
             driver.key(VK_TAB);
             run();
         }},
        {"a mnemonic (of OK, which it presses too)",
         [this] {
             driver.altChar('o');
             WinProcessDlg(dlg);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        open();
        c.move();
        const std::vector<FocusMsg> expected = {
            {path, WM_FOCUSCHANGE, ok, FALSE, path},
            {dlg, WM_FOCUSCHANGE, ok, FALSE, path}, // passed on by the field
            {ok, WM_FOCUSCHANGE, path, TRUE, path},
            {dlg, WM_FOCUSCHANGE, path, TRUE, path}, // the dialog learns which control lost it
            {path, WM_SETFOCUS, ok, FALSE, ok},
            {ok, WM_SETFOCUS, path, TRUE, ok},
        };
        EXPECT_EQ(seen(), expected);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ok);
    }
}

TEST_F(FocusChange, SettingTheFocusWhereItIsSendsNothing) {
    EXPECT_TRUE(WinSetFocus(HWND_DESKTOP, path));
    EXPECT_TRUE(seen().empty());
}

TEST_F(FocusChange, AHandlerThatKeepsTheFocusWhereItWasStopsTheMove) {
    // A dialog that sends the focus elsewhere when it is about to go to OK
    // (as a form checking its input might): the move to OK gives way.
    onDialogFocusChange() = [this](HWND, MPARAM mp1, MPARAM mp2) {
        if (!SHORT1FROMMP(mp2) && HWNDFROMMP(mp1) == ok) {
            WinSetFocus(HWND_DESKTOP, name);
        }
    };
    EXPECT_FALSE(WinSetFocus(HWND_DESKTOP, ok));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), name);
    // OK never got the focus, so it hears of no WM_SETFOCUS; the name field
    // got it from the path field.
    std::vector<FocusMsg> setFocus;
    for (const FocusMsg& m : seen()) {
        if (m.msg == WM_SETFOCUS) {
            setFocus.push_back(m);
        }
    }
    EXPECT_EQ(setFocus, (std::vector<FocusMsg>{{path, WM_SETFOCUS, name, FALSE, name},
                                               {name, WM_SETFOCUS, path, TRUE, name}}));
}

} // namespace
