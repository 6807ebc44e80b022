// Dialog 800, the session type and start options of an event.
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// The order of the items decides which radio buttons exclude each other, so keep it when adding
// one.
void addSessionDialog(pm::ResourceSet& set) {
    // The group opened by OS/2 Full Screen runs up to 3.1 Standard, where the next WS_GROUP
    // stands. Presentation Manager therefore belongs to it, although it is in the right-hand
    // column, and the seven session types exclude one another.
    constexpr ULONG autoRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    constexpr ULONG autoCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    // The two 3.1 mode buttons are BS_RADIOBUTTON, not automatic: a click only notifies the
    // dialog, whose code must set and clear the marks. The empty frame from y 25 to 69 encloses
    // the WIN-OS/2 choices, the separate session box and these modes; DOS Window, at 71, stays
    // just above it.
    set.dialogs[DLG_SESSION] = pm::DlgTemplate{{
        {WC_FRAME,
         "Session Settings",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_SESSION,
         118,
         65,
         297,
         138,
         {},
         FCF_TITLEBAR | FCF_SYSMENU},
        {WC_BUTTON, "~OS/2 Full Screen", autoRadio | WS_GROUP, ID_SES_OS2FULL, 27, 119, 87, 10},
        {WC_BUTTON, "OS/2 ~Window", autoRadio, ID_SES_OS2WINDOW, 27, 103, 73, 10},
        {WC_BUTTON, "DOS ~Full Screen", autoRadio, ID_SES_DOSFULL, 27, 87, 82, 10},
        {WC_BUTTON, "DOS Wi~ndow", autoRadio, ID_SES_DOSWINDOW, 27, 71, 68, 10},
        {WC_BUTTON, "WIN-OS/2 Fu~ll Screen", autoRadio, ID_SES_WINFULL, 27, 55, 109, 10},
        {WC_BUTTON, "WIN-OS/2 W~indow", autoRadio, ID_SES_WINWINDOW, 27, 39, 95, 10},
        {WC_BUTTON, "sepa~rate session", autoCheck, ID_SES_SEPARATE, 48, 30, 84, 10},
        {WC_BUTTON, "Start ~minimized", autoCheck, ID_SES_STARTMIN, 158, 119, 81, 10},
        {WC_BUTTON, "~Close window on exit", autoCheck, ID_SES_CLOSEONEXIT, 158, 103, 105, 10},
        {WC_BUTTON, "~Presentation Manager", autoRadio, ID_SES_PM, 158, 87, 103, 10},
        {WC_BUTTON, "3.1 ~Standard", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_RADIOBUTTON,
         ID_SES_WIN31STD, 158, 54, 67, 10},
        {WC_BUTTON, "3.1 ~Enhanced Capability", WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON,
         ID_SES_WIN31ENH, 158, 40, 115, 10},
        {WC_STATIC, "", WS_VISIBLE | SS_FGNDFRAME, ID_SES_WINFRAME, 17, 25, 264, 44},
        {WC_BUTTON, "~Ok", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, DID_OK,
         6, 4, 40, 14},
        {WC_BUTTON, "~Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, DID_CANCEL, 49, 4, 40, 14},
    }};
}

} // namespace tavrel
