// Dialog 1500, the title of one event.
#include "pm/controls.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// The title field comes first among the tab stops, so typing can start in it at once;
// MLS_IGNORETAB leaves the Tab key to the dialog, to move on to the buttons.
void addDescDialog(pm::ResourceSet& set) {
    // The field covers y 32 to 53, and its label sits just above it at 54.
    set.dialogs[DLG_DESC] = pm::DlgTemplate{{
        {WC_FRAME,
         "Query Event Title",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_DESC,
         107,
         115,
         194,
         71,
         {},
         FCF_TITLEBAR | FCF_SYSMENU},
        {WC_MLE, "", WS_VISIBLE | WS_GROUP | WS_TABSTOP | MLS_WORDWRAP | MLS_BORDER | MLS_IGNORETAB,
         ID_DESC_TITLE, 23, 32, 142, 21},
        {WC_STATIC, "Title:", WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | DT_TOP, ID_DESC_LABEL, 21,
         54, 24, 8},
        {WC_BUTTON, "~Ok", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, DID_OK, 6, 4, 40,
         14},
        {WC_BUTTON, "~Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, DID_CANCEL, 49, 4, 40, 14},
    }};
}

} // namespace tavrel
