// Dialog 1100, the preferences. SDMethod stores the id of the exit method's
// radio button (1105 or 1106).
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// The exit method buttons' ids are also the values SDMethod stores, so renumbering them would
// change what already stored preferences mean.
void addPreferencesDialog(pm::ResourceSet& set) {
    constexpr ULONG check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    // An automatic radio button clears the others of its group, and a group runs until the next
    // control with WS_GROUP. Dual Boot and Normal add that style to start their pairs; in one
    // common group, choosing an icon size would clear the exit method.
    constexpr ULONG radio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    // Save adds BS_DEFAULT, so Enter presses it. It reports ID_PREF_SAVE, not DID_OK, while Cancel
    // uses the standard DID_CANCEL.
    constexpr ULONG button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    // Each pair of radio buttons lies inside its group box: the exit methods at y 110 to 120 in a
    // box from 106 to 129.
    set.dialogs[DLG_PREFERENCES] = pm::DlgTemplate{{
        {WC_FRAME,
         "Preferences",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_PREFERENCES,
         84,
         51,
         228,
         152,
         {},
         FCF_TITLEBAR | FCF_SYSMENU},
        {WC_STATIC, "System Exit Method", WS_VISIBLE | SS_GROUPBOX, ID_PREF_METHODGROUP, 10, 106,
         209, 23},
        {WC_BUTTON, "~Prompt for System Exit Method at Shutdown", check, ID_PREF_PROMPT, 10, 135,
         201, 10},
        {WC_BUTTON, "~Dual Boot", radio | WS_GROUP, ID_PREF_DUALBOOT, 52, 110, 55, 10},
        {WC_BUTTON, "~Shutdown", radio, ID_PREF_SHUTDOWN, 124, 110, 53, 10},
        {WC_BUTTON, "~Minimize Startup and Shutdown status panels ", check, ID_PREF_PANELMIN, 10,
         89, 210, 10},
        {WC_BUTTON, "C~lose Startup status panel on exit", check, ID_PREF_CLOSESUP, 10, 74, 157,
         10},
        // Not part of PREF.DAT: it is the autostart entry in the user's folder.
        {WC_BUTTON, "~Run STARTUP list at login", check, ID_PREF_RUNATLOGIN, 10, 59, 157, 10},
        {WC_BUTTON, "~Save", button | BS_DEFAULT, ID_PREF_SAVE, 6, 4, 40, 14},
        {WC_BUTTON, "~Undo", button, ID_PREF_UNDO, 49, 4, 40, 14},
        {WC_BUTTON, "~Cancel", button, DID_CANCEL, 92, 4, 40, 14},
        {WC_STATIC, "Icon Size In Event List", WS_VISIBLE | WS_GROUP | SS_GROUPBOX,
         ID_PREF_ICONGROUP, 10, 30, 209, 23},
        {WC_BUTTON, "~Normal", radio | WS_GROUP, ID_PREF_NORMAL, 52, 34, 42, 10},
        {WC_BUTTON, "Sm~all", radio, ID_PREF_SMALL, 124, 34, 37, 10},
    }};
}

} // namespace tavrel
