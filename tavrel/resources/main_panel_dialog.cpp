// Dialog 100, the main panel, and its accelerator table 199.
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// The table's commands are the ids of the push buttons, so a key and a click arrive with the same
// command value and need one handler. AF_CHAR compares the character itself, which Shift and Caps
// Lock change, hence two entries for each letter.
void addMainPanel(pm::ResourceSet& set) {
    // The frame lacks WS_VISIBLE, so the panel is created hidden and has to be shown explicitly.
    // The "Edit" box spans x 26 to 127 and y 19 to 77, around the two event list buttons;
    // Preferences and About start at x 134, outside it.
    set.dialogs[DLG_MAIN] = pm::DlgTemplate{{
        {WC_FRAME,
         "",
         WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_NOBYTEALIGN,
         DLG_MAIN,
         111,
         88,
         253,
         84,
         {},
         FCF_TITLEBAR | FCF_SYSMENU},
        {WC_STATIC,
         "F1=Help",
         WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | DT_VCENTER,
         ID_MAIN_HELPLINE,
         3,
         2,
         248,
         9,
         {pm::ppFont("10.Helv")}},
        {WC_BUTTON, "~Startup Events", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON,
         ID_MAIN_STARTUP, 35, 48, 82, 15},
        {WC_BUTTON, "Shut~down Events", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, ID_MAIN_SHUTDOWN,
         35, 28, 82, 15},
        {WC_BUTTON, "~Preferences", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, ID_MAIN_PREFERENCES,
         134, 48, 82, 15},
        {WC_BUTTON, "~About", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, ID_MAIN_ABOUT, 134, 28, 82,
         15},
        {WC_STATIC, "Edit", WS_VISIBLE | SS_GROUPBOX, ID_MAIN_EDITGROUP, 26, 19, 101, 58},
    }};
    // Upper and lower case give the same command.
    set.accelTables[ACCEL_MAIN] = {
        {AF_CHAR | AF_ALT, 'U', ID_MAIN_STARTUP},     {AF_CHAR | AF_ALT, 'u', ID_MAIN_STARTUP},
        {AF_CHAR | AF_ALT, 'D', ID_MAIN_SHUTDOWN},    {AF_CHAR | AF_ALT, 'd', ID_MAIN_SHUTDOWN},
        {AF_CHAR | AF_ALT, 'P', ID_MAIN_PREFERENCES}, {AF_CHAR | AF_ALT, 'p', ID_MAIN_PREFERENCES},
        {AF_CHAR | AF_ALT, 'A', ID_MAIN_ABOUT},       {AF_CHAR | AF_ALT, 'a', ID_MAIN_ABOUT},
    };
}

} // namespace tavrel
