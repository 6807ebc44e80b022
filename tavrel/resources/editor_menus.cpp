// The list editor's pop-up menus: the record menu 1300 and the list menu
// 1400. The Drop submenu starts disabled in both; every other item enabled.
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

namespace {

// A separator is never chosen, so it needs no command of its own and uses id 0.
pm::MenuItemTemplate Separator() {
    return {0, "", MIS_SEPARATOR};
}

// Returned by value, so the record menu and the list menu each hold a Drop submenu of their own.
// Enabling IDM_DROP in one leaves the other as it was.
pm::MenuItemTemplate DropSubmenu() {
    return {IDM_DROP,
            "Dr~op",
            MIS_TEXT | MIS_SUBMENU,
            MIA_DISABLED,
            {{IDM_COPY, "Cop~y"}, {IDM_MOVE, "~Move"}, {IDM_CANCELPICKUP, "~Cancel Pickup"}}};
}

} // namespace

void addEditorMenus(pm::ResourceSet& set) {
    // The underlined letters differ within this menu and match the Alt keys of the editor's
    // accelerator table. A new item needs a letter that is still free.
    set.menus[MENU_EDIT_RECORD] = {
        {IDM_EDITTITLE, "Edit ~Title..."},
        {IDM_EDITSTARTPROT, "Edit ~Start Protocol..."},
        {IDM_EDITENABLED, "Edit Eve~nt Enabled..."},
        {IDM_EDITEVENT, "Edit ~Entire Event..."},
        Separator(),
        {IDM_PICKUP, "~Pickup"},
        DropSubmenu(),
        Separator(),
        {IDM_RUNEVENT, "R~un Event"},
        Separator(),
        {IDM_ADDEVENT, "A~dd Event..."},
        {IDM_IMPORTAUTOSTART, "~Import Autostart Entries..."},
        {IDM_REMOVEEVENT, "~Remove Event"},
        Separator(),
        {IDM_SAVE, "Sa~ve\tALT-F4"},
        {IDM_EXIT, "E~xit"},
        Separator(),
        {IDM_ABOUT, "~About..."},
    };
    // Offers only what needs no record under the pointer: the commands that edit, pick up, run or
    // remove one event are left out.
    set.menus[MENU_EDIT_LIST] = {
        {IDM_ADDEVENT, "A~dd Event..."},
        {IDM_IMPORTAUTOSTART, "~Import Autostart Entries..."},
        {IDM_SAVE, "Sa~ve\tALT-F4"},
        Separator(),
        DropSubmenu(),
        Separator(),
        {IDM_EXIT, "E~xit"},
        Separator(),
        {IDM_ABOUT, "~About..."},
    };
}

} // namespace tavrel
