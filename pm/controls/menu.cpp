// The menu control: its items and their attributes, the choice of an item
// and the closing of a pop-up. Drawing and the user's gestures belong to the
// display, which tells the menu about them with posted messages.
#include "controls/menu_state.h"
#include "controls/procs.h"
#include "core/state.h"
#include "pm/win.h"

#include <cctype>

namespace pm::controls {

using pm::core::rawWindow;

// Keeps a menu window's tree of items and answers the messages about it. menuProc attaches a
// MenuState on WM_CREATE; later handlers fetch it through menuState, which gives null for a window
// that is gone or of another class. Attribute messages edit the items in place and tell the
// display while the menu is open. A choice or dismissal carries the serial of its showing and
// counts only if that serial is current; clearing `open` is what ends the loop in WinPopupMenu.
MenuState* menuState(HWND hwnd) {
    pm::core::Window* w = rawWindow(hwnd);
    if (!w || w->cls != WC_MENU) {
        return nullptr;
    }
    return dynamic_cast<MenuState*>(w->control.get());
}

std::vector<MenuItem> menuItemsFrom(const std::vector<pm::MenuItemTemplate>& templates) {
    std::vector<MenuItem> items;
    items.reserve(templates.size());
    for (const pm::MenuItemTemplate& t : templates) {
        MenuItem item;
        item.id = t.id;
        item.text = t.text;
        item.style = t.style;
        item.attr = t.attr;
        // A template with nested entries gets MIS_SUBMENU even if its own style lacks it, so
        // choosable() refuses the parent and only the entries below it can be chosen.
        if (!t.submenu.empty()) {
            item.style |= MIS_SUBMENU;
            item.submenu = menuItemsFrom(t.submenu);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Searches this whole level before going deeper, so an item here wins over a nested one with the
// same id. The pointer refers into the vector and is good only until the items are moved or
// replaced.
MenuItem* findMenuItem(std::vector<MenuItem>& items, USHORT id, bool searchSubmenus) {
    for (MenuItem& item : items) {
        if (item.id == id && !(item.style & MIS_SEPARATOR)) {
            return &item;
        }
    }
    if (searchSubmenus) {
        for (MenuItem& item : items) {
            if (MenuItem* found = findMenuItem(item.submenu, id, true)) {
                return found;
            }
        }
    }
    return nullptr;
}

MenuItemText splitMenuItemText(const std::string& text) {
    MenuItemText out;
    const std::size_t tab = text.find('\t');
    out.label = text.substr(0, tab);
    if (tab != std::string::npos) {
        out.keyText = text.substr(tab + 1);
    }
    const std::size_t tilde = out.label.find('~');
    // A tilde that ends the label has no letter after it and gives no mnemonic. The tilde itself
    // stays in the label.
    if (tilde != std::string::npos && tilde + 1 < out.label.size()) {
        out.mnemonic =
            static_cast<char>(std::tolower(static_cast<unsigned char>(out.label[tilde + 1])));
    }
    return out;
}

void postMenuChoice(HWND menu, ULONG serial, USHORT id) {
    WinPostMsg(menu, WM_MENUCHOOSE, MPFROMSHORT(id), MPFROMLONG(serial));
}

void postMenuDismissal(HWND menu, ULONG serial) {
    WinPostMsg(menu, WM_MENUDISMISS, MPVOID, MPFROMLONG(serial));
}

namespace {

// The display's word about the showing in progress, not an earlier one.
MenuState* showing(HWND hwnd, MPARAM serial) {
    // With showing 4 open, a message posted for showing 3 gives null and is dropped.
    MenuState* m = menuState(hwnd);
    return (m && m->open && m->serial == LONGFROMMP(serial)) ? m : nullptr;
}

void changed(HWND hwnd, const MenuState& m) {
    if (m.open && pm::core::state().backend) {
        if (pm::core::Window* w = rawWindow(hwnd)) {
            pm::core::state().backend->popupMenuChanged(*w);
        }
    }
}

} // namespace

MRESULT menuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        if (pm::core::Window* w = rawWindow(hwnd); w && !w->control) {
            w->control = std::make_unique<MenuState>();
        }
        return nullptr;
    case MM_SETITEMATTR: {
        MenuState* m = menuState(hwnd);
        MenuItem* item = m ? findMenuItem(m->items, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)) : nullptr;
        if (!item) {
            return MRFROMLONG(FALSE);
        }
        const ULONG mask = SHORT1FROMMP(mp2);
        const ULONG values = SHORT2FROMMP(mp2);
        const ULONG before = item->attr;
        // Only bits in the mask change: attr 5, mask 4 and values 2 give 1, since bit 4 is cleared
        // and the 2 lies outside the mask.
        item->attr = (item->attr & ~mask) | (values & mask);
        if (item->attr != before) {
            changed(hwnd, *m);
        }
        return MRFROMLONG(TRUE);
    }
    case MM_QUERYITEMATTR: {
        MenuState* m = menuState(hwnd);
        MenuItem* item = m ? findMenuItem(m->items, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)) : nullptr;
        return MRFROMLONG(item ? (item->attr & SHORT1FROMMP(mp2)) : 0);
    }
    case MM_QUERYITEMCOUNT: {
        MenuState* m = menuState(hwnd);
        return MRFROMLONG(m ? static_cast<ULONG>(m->items.size()) : 0);
    }
    case WM_MENUCHOOSE: {
        MenuState* m = showing(hwnd, mp2);
        if (!m) {
            return nullptr;
        }
        const USHORT id = SHORT1FROMMP(mp1);
        // The item may have been disabled between the user's click and now.
        const MenuItem* item = findMenuItem(m->items, id, true);
        if (!item || !item->choosable() || item->disabled()) {
            return nullptr;
        }
        // With `open` cleared, a second choice for this showing is ignored, so one showing posts
        // at most one WM_COMMAND. It is posted, not sent, so that the pop-up loop can end before
        // the owner handles it.
        m->open = false;
        m->chosen = id;
        WinPostMsg(m->owner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, TRUE));
        return nullptr;
    }
    case WM_MENUDISMISS:
        if (MenuState* m = showing(hwnd, mp2)) {
            m->open = false;
        }
        return nullptr;
    case WM_DESTROY:
        // Ends the loop of a menu destroyed while it is showing.
        if (MenuState* m = menuState(hwnd)) {
            m->open = false;
        }
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pm::controls
