/*
 * Loads the two pop-up menus, greys their items by list mode and pending pickup, and opens one of
 * them at the pointer. The handles live in the editor's shared state, so loading must follow the
 * reset of that state, and greying or opening needs the menus loaded.
 */
#include "editor/editor_menus.h"

#include "editor/editor_state.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"

namespace {

void SetItemDisabled(HWND hWndMenu, USHORT Id, BOOL Disabled) {
    // The TRUE extends the search for the id into submenus. The first MIA_DISABLED is the mask, so
    // the item's other attributes stay as they are.
    WinSendMsg(hWndMenu, MM_SETITEMATTR, MPFROM2SHORT(Id, TRUE),
               MPFROM2SHORT(MIA_DISABLED, Disabled ? MIA_DISABLED : 0));
}

} // namespace

void LoadEditorMenus(void) {
    hWndCntMenu = WinLoadMenu(HWND_OBJECT, NULLHANDLE, MENU_EDIT_RECORD);
    hWndCntActionMenu = WinLoadMenu(HWND_OBJECT, NULLHANDLE, MENU_EDIT_LIST);
    // The desktop's autostart entries belong to the login, not the shutdown.
    for (HWND hWndMenu : {hWndCntMenu, hWndCntActionMenu}) {
        SetItemDisabled(hWndMenu, IDM_IMPORTAUTOSTART, EventMode != EVENTMODE_STARTUP);
    }
}

void DestroyEditorMenus(void) {
    // The loop takes addresses so that the shared handles themselves are cleared; a second call
    // then finds nothing to destroy.
    for (HWND* pMenu : {&hWndCntMenu, &hWndCntActionMenu}) {
        if (*pMenu) {
            WinDestroyWindow(*pMenu);
            *pMenu = NULLHANDLE;
        }
    }
}

void ShowPickupInMenus(BOOL Pending) {
    for (HWND hWndMenu : {hWndCntMenu, hWndCntActionMenu}) {
        SetItemDisabled(hWndMenu, IDM_PICKUP, Pending);
        SetItemDisabled(hWndMenu, IDM_DROP, !Pending);
    }
}

void PopupEditorMenu(HWND hWnd, PUSERRECORD pRecord) {
    HWND hWndMenu = hWndCntActionMenu;
    if (pRecord) {
        // The start protocol means nothing to a SHUTDOWN list's menu; its
        // key still opens the dialog.
        SetItemDisabled(hWndCntMenu, IDM_EDITSTARTPROT, EventMode == EVENTMODE_SHUTDOWN);
        hWndMenu = hWndCntMenu;
    }
    POINTL ptl{0, 0};
    WinQueryPointerPos(HWND_DESKTOP, &ptl);
    WinPopupMenu(HWND_DESKTOP, hWnd, hWndMenu, ptl.x, ptl.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
}
