// What a menu window holds: its items (submenus nested in their item) and
// the pop-up that is showing it, if any.
#pragma once

#include "core/window.h"
#include "pm/resources.h"

#include <string>
#include <vector>

namespace pm::controls {

struct MenuItem {
    USHORT id = 0;
    std::string text; // with "~" and "\t" as in the template
    ULONG style = MIS_TEXT;
    ULONG attr = 0;
    std::vector<MenuItem> submenu;

    bool disabled() const { return attr & MIA_DISABLED; }
    // An item that can be chosen, as opposed to a separator or a submenu.
    bool choosable() const { return !(style & (MIS_SEPARATOR | MIS_SUBMENU)); }
};

struct MenuState : pm::core::ControlState {
    std::vector<MenuItem> items;
    // Set while WinPopupMenu shows the menu; each showing has its own serial,
    // so that the display's late word about an earlier one changes nothing.
    bool open = false;
    ULONG serial = 0;
    HWND owner = NULLHANDLE; // of the showing: who gets the WM_COMMAND
    USHORT chosen = 0;
};

MenuState* menuState(HWND hwnd);
std::vector<MenuItem> menuItemsFrom(const std::vector<pm::MenuItemTemplate>& templates);
// The item with this id, in the submenus too when `searchSubmenus` holds.
MenuItem* findMenuItem(std::vector<MenuItem>& items, USHORT id, bool searchSubmenus);

// An item's text as shown: the label with its mnemonic, and the key text
// shown at the right ("Sa~ve\tALT-F4" gives "Sa~ve", 'v' and "ALT-F4").
struct MenuItemText {
    std::string label;
    char mnemonic = 0; // lower case; 0 for none
    std::string keyText;
};
MenuItemText splitMenuItemText(const std::string& text);

// How the display, and the test driver in its place, tell the menu that the
// user chose an item or closed the menu: both are posted to the menu window,
// with the serial of the showing they belong to.
inline constexpr ULONG WM_MENUCHOOSE = 0x0FE0;  // mp1 item id, mp2 serial
inline constexpr ULONG WM_MENUDISMISS = 0x0FE1; // mp2 serial
void postMenuChoice(HWND menu, ULONG serial, USHORT id);
void postMenuDismissal(HWND menu, ULONG serial);

} // namespace pm::controls
