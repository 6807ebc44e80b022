// A program's resources as data: dialog templates, string table, accelerator
// tables, pointers and menus. A program makes its resources known once, by defining
// a ResourceModule object; WinLoadDlg, WinLoadString and the other loaders
// with hmod NULLHANDLE look there.
#pragma once

#include "pm/menus.h"
#include "pm/types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pm {

struct RGB2 {
    BYTE red;
    BYTE green;
    BYTE blue;
};

// One presentation parameter of a template item.
struct PresParam {
    ULONG id;                // PP_FOREGROUNDCOLOR, PP_BACKGROUNDCOLOR, PP_FONTNAMESIZE
    std::vector<BYTE> value; // RGB as 4 bytes (blue, green, red, 0) or the font name with its NUL
};

PresParam ppForeground(BYTE red, BYTE green, BYTE blue);
PresParam ppBackground(BYTE red, BYTE green, BYTE blue);
PresParam ppFont(const char* nameSize); // "10.Helv"

// One window of a dialog template. Positions and sizes are in dialog units,
// origin at the bottom left of the parent. For the frame (the first item)
// `frameFlags` holds the FCF_ creation flags.
struct DlgItem {
    const char* cls;
    std::string text;
    ULONG style;
    USHORT id;
    SHORT x;
    SHORT y;
    SHORT cx;
    SHORT cy;
    std::vector<PresParam> presParams = {};
    ULONG frameFlags = 0;
    ULONG ctlData = 0; // class data: the icon resource of an SS_ICON static
};

// The frame first, then its children in template (and tab) order.
struct DlgTemplate {
    std::vector<DlgItem> items;
};

struct AccelEntry {
    USHORT fs;  // AF_ flags
    USHORT key; // the character for AF_CHAR, the VK_ for AF_VIRTUALKEY
    USHORT cmd;
};

// A pointer (icon) resource: one image per size, each an SVG or PNG document.
struct PointerImage {
    int size;
    std::string data;
};

// One item of a menu template: "~" in the text marks the mnemonic, and a
// "\t" separates the key text shown at the right. A MIS_SUBMENU item holds
// its submenu's items; MIA_DISABLED in attr makes the item start disabled.
struct MenuItemTemplate {
    USHORT id;
    std::string text;
    ULONG style = MIS_TEXT;
    ULONG attr = 0;
    std::vector<MenuItemTemplate> submenu = {};
};

struct ResourceSet {
    std::map<ULONG, DlgTemplate> dialogs;
    std::map<ULONG, std::string> strings;
    std::map<ULONG, std::vector<AccelEntry>> accelTables;
    std::map<ULONG, std::vector<PointerImage>> pointers;
    std::map<ULONG, std::vector<MenuItemTemplate>> menus;
};

// Defining one of these at namespace scope binds a resource set to the
// program; the last one constructed wins (tests replace the program's).
class ResourceModule {
  public:
    explicit ResourceModule(const ResourceSet& set);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

  private:
    const ResourceSet* previous_;
};

// The resource set in force, or an empty one.
const ResourceSet& programResources();

} // namespace pm
