// Dialog 1600, when an event starts relative to the previous one.
#include "pm/controls.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// The two pairs of radio buttons have no WS_GROUP themselves and are kept apart by their
// neighbours. The spin button's WS_GROUP ends the group of Wait and Delay, so Start and End fall
// into the next one. Moving the spin button behind them would make all four exclude one another.
void addStartProtDialog(pm::ResourceSet& set) {
    constexpr ULONG label = WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT | DT_TOP;
    constexpr ULONG radio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    // The spin button takes digits only; the template gives it no limits, so its range has to be
    // set at run time. Each icon stands level with its choice: the one at y 82 beside Wait at 84,
    // the one at 63 beside Delay at 65.
    set.dialogs[DLG_STARTPROT] = pm::DlgTemplate{{
        {WC_FRAME,
         "Query Start Protocol",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_STARTPROT,
         95,
         40,
         213,
         109,
         {},
         FCF_TITLEBAR | FCF_SYSMENU},
        {WC_STATIC, "sec(s)", label, ID_SP_SECS, 105, 66, 26, 8},
        {WC_STATIC, "#596", WS_VISIBLE | WS_GROUP | SS_ICON, PTR_WAIT, 155, 82, 21, 16},
        {WC_STATIC, "#595", WS_VISIBLE | WS_GROUP | SS_ICON, PTR_CLOCK, 155, 63, 21, 16},
        {WC_BUTTON, "~Wait for previous item", radio, ID_SP_WAIT, 28, 84, 110, 10},
        {WC_BUTTON, "~Delay", radio, ID_SP_DELAY, 27, 65, 39, 10},
        {WC_SPINBUTTON, "",
         WS_VISIBLE | WS_GROUP | WS_TABSTOP | SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTLEFT,
         ID_SP_SPIN, 71, 65, 32, 12},
        {WC_BUTTON, "~Ok", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, DID_OK, 6, 4, 40,
         14},
        {WC_BUTTON, "~Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, DID_CANCEL, 49, 4, 40, 14},
        {WC_BUTTON, "S~tart", radio, ID_SP_FROMSTART, 85, 40, 34, 10},
        {WC_BUTTON, "~End", radio, ID_SP_FROMEND, 85, 31, 29, 10},
        {WC_STATIC, "Begin Delay at", label, ID_SP_BEGINLABEL, 19, 37, 63, 8},
        {WC_STATIC, "of previous event", label, ID_SP_OFLABEL, 121, 37, 74, 8},
        {WC_STATIC, "", WS_VISIBLE | WS_GROUP | SS_GROUPBOX, ID_SP_GROUP, 11, 27, 191, 30},
    }};
}

} // namespace tavrel
