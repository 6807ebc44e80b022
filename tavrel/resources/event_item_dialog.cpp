// Dialog 900, the whole of one event: added or edited.
#include "pm/controls.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// Tab follows the order of the items below, not their positions: title, path, Find, Session,
// parameters, working directory, start protocol, enable, Ok, Cancel. Moving an entry in the list
// changes that path even if its coordinates stay.
void addEventItemDialog(pm::ResourceSet& set) {
    // ES_AUTOSCROLL lets a path or parameter text longer than the 138 units of the field scroll
    // while it is typed.
    constexpr ULONG entry = WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN;
    // Ok adds BS_DEFAULT to this, which makes it the button that Enter presses.
    constexpr ULONG push = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr ULONG label = WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | DT_TOP;
    // A button beside a field is centred on it: the path field is 8 high at y 117 and Find is 14
    // high at 114, so both have their middle at 121. Labels stand above their fields, as at 127
    // for the path.
    set.dialogs[DLG_EVENTITEM] = pm::DlgTemplate{{
        {WC_FRAME,
         "Add StartUp Item",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_EVENTITEM,
         135,
         44,
         224,
         186,
         {},
         FCF_TITLEBAR | FCF_SYSMENU},
        {WC_MLE, "", WS_VISIBLE | WS_GROUP | WS_TABSTOP | MLS_WORDWRAP | MLS_BORDER | MLS_IGNORETAB,
         ID_ITEM_TITLE, 23, 141, 142, 21},
        {WC_ENTRYFIELD, "", entry, ID_ITEM_PATH, 25, 117, 138, 8},
        {WC_BUTTON, "~Find...", push, ID_ITEM_FIND, 167, 114, 40, 14},
        {WC_BUTTON, "~Session...", push, ID_ITEM_SESSION, 167, 98, 52, 14},
        {WC_ENTRYFIELD, "", entry, ID_ITEM_PARMS, 25, 79, 138, 8},
        {WC_ENTRYFIELD, "", entry, ID_ITEM_WORKDIR, 25, 53, 138, 8},
        {WC_BUTTON, "Start ~Protocol", push, ID_ITEM_STARTPROT, 12, 31, 69, 14},
        {WC_BUTTON, "E~nable Event", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, ID_ITEM_ENABLE, 116,
         33, 67, 10},
        {WC_BUTTON, "~Ok", push | BS_DEFAULT, DID_OK, 6, 4, 40, 14},
        {WC_BUTTON, "~Cancel", push, DID_CANCEL, 49, 4, 40, 14},
        {WC_STATIC, "Required", label, ID_ITEM_REQUIRED, 11, 173, 37, 8},
        {WC_STATIC, "Path and File Name:", label, ID_ITEM_PATHLABEL, 23, 127, 84, 8},
        {WC_STATIC, "Title:", label, ID_ITEM_TITLELABEL, 23, 162, 24, 8},
        {WC_STATIC, "Optional", label, ID_ITEM_OPTIONAL, 11, 100, 35, 8},
        {WC_STATIC, "Parameters:", label, ID_ITEM_PARMSLABEL, 23, 89, 50, 8},
        {WC_STATIC, "Working Directory:", label, ID_ITEM_WORKDIRLABEL, 23, 63, 78, 8},
    }};
}

} // namespace tavrel
