// Dialog 200, the About box.
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

// Lays out the About box. The product, version, notice, author and date lines have empty text
// here, so their words come from whoever fills the controls by id.
void addAboutBox(pm::ResourceSet& set) {
    // Black 8 point type shared by the notice, author and date lines. They are 8 units high at y
    // 42, 34 and 26, so they stack without a gap.
    const std::vector<pm::PresParam> smallLine = {pm::ppForeground(0, 0, 0),
                                                  pm::ppFont("8.Tms Rmn")};
    // Positions are x, y, width and height with y counted from the bottom edge, so a larger y is
    // higher up. The icon control finds its picture through the number in its text, "#198", not
    // through its control id.
    set.dialogs[DLG_ABOUT] = pm::DlgTemplate{{
        {WC_FRAME,
         "About",
         WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER,
         DLG_ABOUT,
         123,
         45,
         262,
         110,
         {},
         FCF_TITLEBAR},
        {WC_BUTTON, "~OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, DID_OK, 6, 4, 40,
         14},
        {WC_STATIC,
         "",
         WS_VISIBLE | WS_GROUP | SS_TEXT | DT_CENTER,
         ID_ABOUT_PRODUCT,
         12,
         78,
         241,
         25,
         {pm::ppForeground(200, 0, 0), pm::ppFont("20.Helv")}},
        {WC_STATIC, "", WS_VISIBLE | WS_GROUP | SS_TEXT, ID_ABOUT_FRAME, 12, 23, 241, 30},
        {WC_STATIC, "#198", WS_VISIBLE | WS_GROUP | SS_ICON, PTR_TAVREL, 121, 58, 21, 16},
        {WC_STATIC,
         "",
         WS_VISIBLE | WS_GROUP | SS_TEXT | DT_CENTER | DT_BOTTOM,
         ID_ABOUT_VERSION,
         15,
         80,
         234,
         6,
         {pm::ppForeground(0, 0, 0), pm::ppFont("2.System VIO")}},
        {WC_STATIC, "", WS_VISIBLE | WS_GROUP | SS_TEXT | DT_CENTER, ID_ABOUT_NOTICE, 15, 42, 235,
         8, smallLine},
        {WC_STATIC, "", WS_VISIBLE | WS_GROUP | SS_TEXT | DT_CENTER, ID_ABOUT_AUTHOR, 15, 34, 235,
         8, smallLine},
        {WC_STATIC, "", WS_VISIBLE | WS_GROUP | SS_TEXT | DT_CENTER, ID_ABOUT_DATE, 15, 26, 235, 8,
         smallLine},
    }};
}

} // namespace tavrel
