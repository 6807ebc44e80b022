// Dialogs built from templates, their modal loops and their dismissal.
#include "core/modal_dialog.h"
#include "core/state.h"
#include "pm/resources.h"
#include "pm/win.h"

#include <cmath>

using namespace pm::core;

namespace pm::core {

// A horizontal unit is a quarter of the average character width: at a width of 8.0, 10 units give
// 10 * 8 / 4 = 20 pixels. Without a backend the FontMetrics defaults serve.
LONG dlgUnitsToPixelsX(LONG units) {
    const FontMetrics m = state().backend ? state().backend->metrics("") : FontMetrics{};
    return static_cast<LONG>(std::lround(units * m.averageCharWidth / 4.0));
}

// A vertical unit is an eighth of the character height: at 16.0, 7 units give 14 pixels.
LONG dlgUnitsToPixelsY(LONG units) {
    const FontMetrics m = state().backend ? state().backend->metrics("") : FontMetrics{};
    return static_cast<LONG>(std::lround(units * m.charHeight / 8.0));
}

// Turns a plain window into a dialog: WinProcessDlg and WinDismissDlg refuse a window without a
// DialogState. The focus is recorded here, before the dialog takes it.
void makeDialogFrame(Window& frame, ULONG frameFlags) {
    frame.frameFlags = frameFlags;
    frame.dialog = std::make_unique<DialogState>();
    frame.dialog->focusOnEntry = WinQueryFocus(HWND_DESKTOP);
    notify(frame, Change::Style);
}

ULONG runOwnedModalLoop(HWND dlg, HWND owner, const std::function<void()>& beforeLoop) {
    // The owner takes no input while its modal dialog is up.
    const HWND ownerFrame = topLevelOf(owner);
    // Only an owner that was enabled is enabled again afterwards; one already disabled, say by
    // another modal dialog, stays so.
    const bool disableOwner = ownerFrame && WinIsWindowEnabled(ownerFrame);
    if (disableOwner) {
        WinEnableWindow(ownerFrame, FALSE);
    }
    if (beforeLoop) {
        beforeLoop();
    }
    const ULONG result = runModalLoop(dlg);
    if (disableOwner) {
        WinEnableWindow(ownerFrame, TRUE);
    }
    return result;
}

} // namespace pm::core

namespace {

void applyPresParams(HWND hwnd, const std::vector<pm::PresParam>& params) {
    for (const pm::PresParam& pp : params) {
        WinSetPresParam(hwnd, pp.id, static_cast<ULONG>(pp.value.size()),
                        const_cast<BYTE*>(pp.value.data()));
    }
}

// Tests each control's own WS_VISIBLE bit; WinLoadDlg calls this while the frame itself is still
// hidden.
HWND firstTabStop(HWND dlg) {
    Window* d = rawWindow(dlg);
    if (!d) {
        return NULLHANDLE;
    }
    for (HWND c : d->children) {
        Window* w = rawWindow(c);
        if (w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && w->enabled()) {
            return c;
        }
    }
    return NULLHANDLE;
}

} // namespace

// The template's first item is the frame and the rest are its controls. This returns without
// running a loop, and the dialog stays until it is destroyed, which WinDlgBox does for its own.
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE, ULONG idDlg,
                PVOID pCreateParams) {
    if (!state().initialized) {
        return NULLHANDLE;
    }
    const pm::ResourceSet& res = pm::programResources();
    auto found = res.dialogs.find(idDlg);
    if (found == res.dialogs.end() || found->second.items.empty()) {
        return NULLHANDLE;
    }
    const auto& items = found->second.items;
    const pm::DlgItem& f = items.front();
    // The frame is made hidden; it is shown once its procedure has set it up.
    const HWND frame =
        WinCreateWindow(hwndParent, f.cls, f.text.c_str(), f.style & ~WS_VISIBLE,
                        dlgUnitsToPixelsX(f.x), dlgUnitsToPixelsY(f.y), dlgUnitsToPixelsX(f.cx),
                        dlgUnitsToPixelsY(f.cy), hwndOwner, HWND_TOP, f.id, nullptr, nullptr);
    if (!frame) {
        return NULLHANDLE;
    }
    // Must come before WM_INITDLG, so that a procedure calling WinDismissDlg during set-up finds a
    // DialogState.
    makeDialogFrame(*rawWindow(frame), f.frameFlags);
    applyPresParams(frame, f.presParams);
    for (std::size_t i = 1; i < items.size(); ++i) {
        const pm::DlgItem& it = items[i];
        ULONG ctl = it.ctlData;
        // Class data of 0 is passed as a null pointer; otherwise the control gets the address of a
        // local that is gone after this pass of the loop.
        const HWND child = WinCreateWindow(frame, it.cls, it.text.c_str(), it.style,
                                           dlgUnitsToPixelsX(it.x), dlgUnitsToPixelsY(it.y),
                                           dlgUnitsToPixelsX(it.cx), dlgUnitsToPixelsY(it.cy),
                                           frame, HWND_TOP, it.id, ctl ? &ctl : nullptr, nullptr);
        // A control that cannot be created is left out and the dialog goes on without it.
        if (child) {
            applyPresParams(child, it.presParams);
        }
    }
    // The dialog's own procedure takes over the frame.
    rawWindow(frame)->proc = pfnDlgProc ? pfnDlgProc : WinDefDlgProc;
    const HWND focus = firstTabStop(frame);
    // Sent once all controls exist, so the procedure can reach them. A nonzero answer says that it
    // has set the focus itself.
    const MRESULT handledFocus = WinSendMsg(frame, WM_INITDLG, MPFROMHWND(focus), pCreateParams);
    Window* after = rawWindow(frame);
    if (!after) {
        return NULLHANDLE; // destroyed by its own set-up
    }
    // A dialog dismissed during its set-up is neither focused nor shown, but its handle is still
    // returned and its result kept.
    if (!after->dialog->dismissed) {
        // The first tab stop takes the focus unless the procedure put it on a
        // control itself; activating the frame (centring it) is not that.
        const HWND now = WinQueryFocus(HWND_DESKTOP);
        if (!LONGFROMMR(handledFocus) && focus && (now == frame || topLevelOf(now) != frame)) {
            WinSetFocus(HWND_DESKTOP, focus);
        }
        if (f.style & WS_VISIBLE) {
            WinShowWindow(frame, TRUE);
        }
    }
    return frame;
}

// Runs the loop alone: the owner is not disabled and the dialog is not destroyed, unlike in
// WinDlgBox.
ULONG WinProcessDlg(HWND hwndDlg) {
    Window* w = rawWindow(hwndDlg);
    if (!w || !w->dialog) {
        return DID_ERROR;
    }
    return runModalLoop(hwndDlg);
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
    const HWND dlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (!dlg) {
        return DID_ERROR;
    }
    const ULONG result = runOwnedModalLoop(dlg, hwndOwner);
    // The result was copied out before this, because the DialogState holding it belongs to the
    // window.
    WinDestroyWindow(dlg);
    return result;
}

// Marks and hides the dialog without destroying it, so the result can still be read. A second call
// replaces the first result.
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    Window* w = rawWindow(hwndDlg);
    if (!w || !w->dialog) {
        return FALSE;
    }
    w->dialog->dismissed = true;
    w->dialog->result = usResult;
    WinShowWindow(hwndDlg, FALSE);
    if (state().backend) {
        // Makes a blocked wait return, so the modal loop does not sleep on after the dismissal.
        state().backend->wake();
    }
    return TRUE;
}
