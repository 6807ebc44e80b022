// Dialog 700, whether an event runs or is passed over.
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// The check box is automatic: it flips its own mark on a click, so the choice can be read from
// ID_ENABLED_CHECK when Ok is pressed.
void addEnableEventDialog(pm::ResourceSet& set) {
    // The frame has a title bar but no system menu, so Ok and Cancel are the visible ways out.
    set.dialogs[DLG_ENABLED] = pm::DlgTemplate{{
        {WC_FRAME,
         "Edit Event Enabled",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_ENABLED,
         159,
         111,
         196,
         47,
         {},
         FCF_TITLEBAR},
        {WC_BUTTON, "~Ok", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, DID_OK, 6, 4, 40,
         14},
        {WC_BUTTON, "~Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, DID_CANCEL, 49, 4, 40, 14},
        {WC_BUTTON, "E~nable Evevnt", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, ID_ENABLED_CHECK,
         60, 26, 72, 10},
    }};
}

} // namespace tavrel
