// Dialog 300, the status panel of a STARTUP or SHUTDOWN run.
#include "pm/container.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// The event list is read-only here, unlike the editor's, but has the same control id,
// ID_EVENT_CONTAINER, in both dialogs.
void addEnginePanel(pm::ResourceSet& set) {
    set.dialogs[DLG_ENGINE] = pm::DlgTemplate{{
        {WC_FRAME,
         "Tavrel",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_ENGINE,
         119,
         55,
         339,
         149,
         {},
         FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON},
        {WC_STATIC,
         "",
         WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | DT_VCENTER,
         ID_ENGINE_TITLE,
         3,
         131,
         330,
         10,
         {pm::ppForeground(200, 0, 0)}},
        {WC_BUTTON, "E~xit", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, ID_ENGINE_EXIT, 6, 6, 40, 14},
        {WC_STATIC, "", WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | DT_TOP, ID_ENGINE_STATUS, 3, 24,
         330, 8},
        {WC_CONTAINER, "", WS_VISIBLE | WS_GROUP | WS_TABSTOP | CCS_SINGLESEL | CCS_READONLY,
         ID_EVENT_CONTAINER, 3, 37, 330, 93},
    }};
}

} // namespace tavrel
