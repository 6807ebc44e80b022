// Dialog 500, the list editor, and its accelerator table 599.
#include "pm/container.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

void addEditor(pm::ResourceSet& set) {
    set.dialogs[DLG_EDIT] = pm::DlgTemplate{{
        {WC_FRAME,
         "Edit ",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_EDIT,
         65,
         84,
         356,
         131,
         {},
         FCF_TITLEBAR | FCF_SYSMENU},
        // The list is the one tab stop, so it has the focus from the start.
        {WC_CONTAINER, "", WS_VISIBLE | WS_GROUP | WS_TABSTOP | CCS_SINGLESEL, ID_EVENT_CONTAINER,
         8, 7, 285, 108},
        {WC_STATIC,
         "List Of Events",
         WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | DT_VCENTER,
         ID_EDIT_HEADING,
         8,
         116,
         285,
         9,
         {pm::ppForeground(200, 0, 0)}},
        {WC_STATIC,
         "Trash",
         WS_VISIBLE | WS_GROUP | SS_TEXT | DT_CENTER | DT_BOTTOM,
         ID_EDIT_TRASH,
         312,
         7,
         28,
         28,
         {pm::ppForeground(200, 0, 0)}},
        {WC_STATIC, "#598", WS_VISIBLE | WS_GROUP | SS_ICON, ID_EDIT_TRASHICON, 315, 16, 21, 16},
    }};

    // Every command by its mnemonic letter with Alt: first the upper-case
    // keys, then the same keys in lower case.
    static constexpr struct {
        char key;
        USHORT cmd;
    } keys[] = {
        {'T', IDM_EDITTITLE},    {'S', IDM_EDITSTARTPROT}, {'N', IDM_EDITENABLED},
        {'E', IDM_EDITEVENT},    {'R', IDM_REMOVEEVENT},   {'P', IDM_PICKUP},
        {'O', IDM_DROP},         {'Y', IDM_COPY},          {'M', IDM_MOVE},
        {'C', IDM_CANCELPICKUP}, {'U', IDM_RUNEVENT},      {'D', IDM_ADDEVENT},
        {'V', IDM_SAVE},         {'X', IDM_EXIT},          {'A', IDM_ABOUT},
    };
    auto& table = set.accelTables[ACCEL_EDIT];
    for (const auto& k : keys) {
        table.push_back({AF_CHAR | AF_ALT, static_cast<USHORT>(k.key), k.cmd});
    }
    for (const auto& k : keys) {
        table.push_back({AF_CHAR | AF_ALT, static_cast<USHORT>(k.key - 'A' + 'a'), k.cmd});
    }
    // The desktop's autostart entries; the command is refused outside the
    // STARTUP list.
    table.push_back({AF_CHAR | AF_ALT, 'I', IDM_IMPORTAUTOSTART});
    table.push_back({AF_CHAR | AF_ALT, 'i', IDM_IMPORTAUTOSTART});
}

} // namespace tavrel
