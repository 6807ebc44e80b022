// WinMessageBox: a modal dialog made by the layer, with the caption in its
// title bar, the text with its line breaks, the icon and the buttons.
// Return presses the default button (the first unless the style says
// otherwise); Escape chooses Cancel where the box has one.
#include "core/message_box_hook.h"
#include "core/modal_dialog.h"
#include "core/state.h"
#include "core/system_icons.h"
#include "pm/win.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace pm::core {

// Builds a box from a style and two strings, runs it modally and returns the id of the button that
// closed it. WinMessageBox measures the text, creates the frame and its children, then installs
// messageBoxProc, whose WinDismissDlg calls supply the result of the modal loop. A button's window
// id is also its result, so the procedure can check a command by looking for a child with that id.
// The hook kept in the layer state hears the outcome before the box is destroyed.
void setMessageBoxHook(MessageBoxHook h) {
    state().messageBoxHook = std::move(h);
}
void reportMessageBox(const MessageBoxEvent& e) {
    if (const MessageBoxHook& hook = state().messageBoxHook) {
        hook(e);
    }
}

} // namespace pm::core

using namespace pm::core;

namespace {

struct ButtonSpec {
    const char* text;
    ULONG id;
};

// The low four bits are one number, not separate flags. An unlisted value gives a lone OK, so the
// list is never empty, which the choice of the default button relies on. The order here is the
// order from left to right.
std::vector<ButtonSpec> buttonsFor(ULONG style) {
    switch (style & 0x000F) {
    case MB_OKCANCEL:
        return {{"~OK", MBID_OK}, {"~Cancel", MBID_CANCEL}};
    case MB_RETRYCANCEL:
        return {{"~Retry", MBID_RETRY}, {"~Cancel", MBID_CANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{"~Abort", MBID_ABORT}, {"~Retry", MBID_RETRY}, {"~Ignore", MBID_IGNORE}};
    case MB_YESNO:
        return {{"~Yes", MBID_YES}, {"~No", MBID_NO}};
    case MB_YESNOCANCEL:
        return {{"~Yes", MBID_YES}, {"~No", MBID_NO}, {"~Cancel", MBID_CANCEL}};
    case MB_CANCEL:
        return {{"~Cancel", MBID_CANCEL}};
    case MB_ENTER:
        return {{"~Enter", MBID_ENTER}};
    case MB_ENTERCANCEL:
        return {{"~Enter", MBID_ENTER}, {"~Cancel", MBID_CANCEL}};
    default:
        return {{"~OK", MBID_OK}};
    }
}

// Zero means no icon, and the layout then reserves no space for one.
ULONG iconFor(ULONG style) {
    switch (style & 0x00F0) {
    case MB_ICONQUESTION:
        return kSystemIconQuestion;
    case MB_ICONEXCLAMATION:
        return kSystemIconWarning;
    case MB_ICONASTERISK:
        return kSystemIconInformation;
    case MB_ICONHAND:
        return kSystemIconError;
    default:
        return 0;
    }
}

// Asks the box's children instead of its style, so one procedure serves every set of buttons.
bool hasButton(HWND box, ULONG id) {
    return WinWindowFromID(box, id) != NULLHANDLE;
}

MRESULT messageBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND: {
        const ULONG id = SHORT1FROMMP(mp1);
        // Escape arrives as the cancel command; without a Cancel button it does nothing.
        if (hasButton(hwnd, id)) {
            WinDismissDlg(hwnd, id);
        }
        return nullptr;
    }
    case WM_CLOSE: {
        // Closing counts as Cancel where there is one. A box with several buttons and no Cancel,
        // such as Yes and No, stays open until one is chosen.
        if (hasButton(hwnd, MBID_CANCEL)) {
            WinDismissDlg(hwnd, MBID_CANCEL);
        } else if (Window* w = rawWindow(hwnd)) {
            // A box with a single button is closed with that button.
            std::vector<HWND> buttons;
            for (HWND c : w->children) {
                if (Window* cw = rawWindow(c); cw && cw->cls == WC_BUTTON) {
                    buttons.push_back(c);
                }
            }
            if (buttons.size() == 1) {
                WinDismissDlg(hwnd, rawWindow(buttons.front())->id);
            }
        }
        return nullptr;
    }
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line, '\n')) {
        out.push_back(line);
    }
    // An empty text still counts as one line, so the body keeps a height.
    if (out.empty()) {
        out.emplace_back();
    }
    return out;
}

} // namespace

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG,
                    ULONG flStyle) {
    LayerState& s = state();
    if (!s.initialized) {
        return MBID_ERROR;
    }
    const std::string text = pszText ? pszText : "";
    const std::string caption = pszCaption ? pszCaption : "";
    // An unknown parent becomes the desktop and an unknown owner becomes none, so the box still
    // appears.
    const HWND parent = rawWindow(hwndParent) ? hwndParent : HWND_DESKTOP;
    const HWND owner = rawWindow(hwndOwner) ? hwndOwner : NULLHANDLE;

    // Measure in pixels with the dialog font of the display.
    const FontMetrics fm = s.backend ? s.backend->metrics("") : FontMetrics{};
    const LONG margin = static_cast<LONG>(fm.charHeight);
    LONG textW = 0;
    LONG textH = 0;
    // The width is that of the widest line and the height is the sum of them all. An empty line is
    // measured as a space so that it keeps its height. Without a display a character counts as 8
    // by 16: "abc\nde" takes 24 by 32.
    for (const std::string& line : lines(text)) {
        LONG cx = 0;
        LONG cy = 0;
        if (s.backend) {
            s.backend->measureText(Window{}, line.empty() ? " " : line, cx, cy);
        } else {
            cx = static_cast<LONG>(line.size() * 8);
            cy = 16;
        }
        textW = std::max(textW, cx);
        textH += cy;
    }
    const ULONG icon = iconFor(flStyle);
    const LONG iconSize = icon ? 32 : 0;
    const auto buttons = buttonsFor(flStyle);
    const LONG buttonW = static_cast<LONG>(fm.averageCharWidth * 10);
    const LONG buttonH = static_cast<LONG>(fm.charHeight * 1.8);
    const LONG buttonsW = static_cast<LONG>(buttons.size()) * (buttonW + margin / 2);
    const LONG bodyW = (icon ? iconSize + margin : 0) + textW;
    // The caption shows whole in the title bar beside its buttons, which
    // some displays leave the program to draw in its own font (Wayland).
    LONG captionW = 0;
    if (s.backend && !caption.empty()) {
        LONG captionH = 0;
        s.backend->measureText(Window{}, caption, captionW, captionH);
        captionW += 6 * margin;
    }
    // With a margin of 16, two buttons 80 wide and a text 100 wide, without icon or caption, the
    // buttons decide: 2 * (80 + 8) = 176, plus two margins, is 208.
    const LONG cx = std::max({bodyW, buttonsW, captionW}) + 2 * margin;
    const LONG bodyH = std::max(textH, iconSize);
    // The three margins lie below the buttons, between buttons and body, and above the body.
    const LONG cy = bodyH + buttonH + 3 * margin;

    const LONG x = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - cx) / 2;
    const LONG y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - cy) / 2;
    // Created without WS_VISIBLE, so the box is not seen until its children are in place.
    const HWND box =
        WinCreateWindow(parent, WC_FRAME, caption.c_str(), WS_CLIPSIBLINGS | WS_SAVEBITS, x, y, cx,
                        cy, owner, HWND_TOP, 0, nullptr, nullptr);
    if (!box) {
        return MBID_ERROR;
    }
    Window* bw = rawWindow(box);
    makeDialogFrame(*bw, FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER);

    // Window coordinates grow upwards, so the body sits above the row of buttons.
    const LONG bodyY = buttonH + 2 * margin;
    if (icon) {
        ULONG ctl = icon;
        // The icon is aligned with the top of the body, beside the first line of a longer text.
        WinCreateWindow(box, WC_STATIC, "", WS_VISIBLE | SS_ICON, margin, bodyY + bodyH - iconSize,
                        iconSize, iconSize, box, HWND_TOP, 0xFFFE, &ctl, nullptr);
    }
    WinCreateWindow(box, WC_STATIC, text.c_str(), WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP,
                    margin + (icon ? iconSize + margin : 0), bodyY, textW, bodyH, box, HWND_TOP,
                    0xFFFF, nullptr, nullptr);
    std::size_t defIndex = 0;
    if (flStyle & MB_DEFBUTTON2) {
        defIndex = 1;
    } else if (flStyle & MB_DEFBUTTON3) {
        defIndex = 2;
    }
    // Holds the index within the list: MB_DEFBUTTON3 on a box with Yes and No falls back from 2 to
    // 1, the last button.
    defIndex = std::min(defIndex, buttons.size() - 1);
    LONG bx = (cx - buttonsW) / 2;
    HWND defButton = NULLHANDLE;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Only the first button starts a group, so the whole row belongs to one.
        const ULONG style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON |
                            (i == defIndex ? BS_DEFAULT : 0) | (i == 0 ? WS_GROUP : 0);
        const HWND b = WinCreateWindow(box, WC_BUTTON, buttons[i].text, style, bx, margin, buttonW,
                                       buttonH, box, HWND_TOP, buttons[i].id, nullptr, nullptr);
        if (i == defIndex) {
            defButton = b;
        }
        bx += buttonW + margin / 2;
    }
    // Set once the children exist and before the loop runs, since the box's commands and closing
    // are answered by this procedure and not the frame's own.
    bw->proc = messageBoxProc;

    // The focus is set last, after the box is shown and activated, so that Return reaches the
    // default button.
    const ULONG result = runOwnedModalLoop(box, owner, [box, defButton] {
        WinShowWindow(box, TRUE);
        WinSetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_ACTIVATE | SWP_ZORDER);
        if (defButton) {
            WinSetFocus(HWND_DESKTOP, defButton);
        }
    });
    // Reported while the box still exists, with the owner as the caller passed it, not the checked
    // one.
    reportMessageBox(MessageBoxEvent{box, hwndOwner, caption, text, flStyle, result});
    WinDestroyWindow(box);
    // The dialog's own error code is turned into the one that callers of a message box expect.
    return result == DID_ERROR ? MBID_ERROR : result;
}
