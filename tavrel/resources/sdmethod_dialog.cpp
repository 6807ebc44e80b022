// Dialog 1200, the choice of the exit method at the end of a SHUTDOWN run.
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// Each button has an id of its own, so the id that ends the dialog names the method. The system
// menu can also close it, which chooses neither.
void addSDMethodDialog(pm::ResourceSet& set) {
    // System ShutDown is the default button and the first tab stop, so Enter takes it unless the
    // user moves.
    set.dialogs[DLG_SDMETHOD] = pm::DlgTemplate{{
        {WC_FRAME,
         "Shutdown Method",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_SDMETHOD,
         144,
         108,
         195,
         56,
         {},
         FCF_TITLEBAR | FCF_SYSMENU},
        {WC_BUTTON, "~System ShutDown", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT,
         ID_SD_SYSTEM, 48, 22, 92, 12},
        {WC_BUTTON, "~Dual Boot", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, ID_SD_DUALBOOT, 48, 6,
         92, 12},
        {WC_STATIC, "Choose One:", WS_VISIBLE | WS_GROUP | SS_TEXT | DT_CENTER, ID_SD_CHOOSE, 1, 40,
         194, 8},
    }};
}

} // namespace tavrel
