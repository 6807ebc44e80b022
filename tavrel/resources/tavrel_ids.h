// Resource and control ids shared by the code and the dialog templates.
#pragma once

// Strings.
inline constexpr unsigned IDS_PRODUCT = 600;
// The string ids run without a gap from 600 to 608, and addStrings stores one text under each; an
// id added here needs its own assignment there.
inline constexpr unsigned IDS_VERSION = 601;
inline constexpr unsigned IDS_UNUSED = 602;
inline constexpr unsigned IDS_NOTICE = 603;
inline constexpr unsigned IDS_AUTHOR = 604;
inline constexpr unsigned IDS_DATE = 605;
// Messages that more than one window shows.
inline constexpr unsigned IDS_TITLE_EMPTY = 606;
inline constexpr unsigned IDS_TITLE_USED = 607;
inline constexpr unsigned IDS_NOTHING_ADDED = 608;

// Main panel, dialog 100.
inline constexpr unsigned DLG_MAIN = 100;
// Reaches MainControl as the low word of mp1 in WM_COMMAND, which then sets EventMode for the
// STARTUP list and opens DLG_EDIT.
inline constexpr unsigned ID_MAIN_STARTUP = 101;
// Opens the same DLG_EDIT as ID_MAIN_STARTUP; the EventMode set just before is what tells the two
// apart.
inline constexpr unsigned ID_MAIN_SHUTDOWN = 102;
inline constexpr unsigned ID_MAIN_PREFERENCES = 103;
inline constexpr unsigned ID_MAIN_ABOUT = 104;
// Not a command: MainControl looks this control up while the panel opens and passes it to
// SinkStatic.
inline constexpr unsigned ID_MAIN_HELPLINE = 105;
inline constexpr unsigned ID_MAIN_EDITGROUP = 110;
// MainControl loads this table on WM_INITDLG and keeps the handle in hWndAccel, which TavrelMain
// destroys after the dialog loop.
inline constexpr unsigned ACCEL_MAIN = 199;

// About box, dialog 200.
inline constexpr unsigned DLG_ABOUT = 200;
inline constexpr unsigned ID_ABOUT_PRODUCT = 202;
inline constexpr unsigned ID_ABOUT_FRAME = 203;
inline constexpr unsigned ID_ABOUT_VERSION = 204;
inline constexpr unsigned ID_ABOUT_NOTICE = 205;
inline constexpr unsigned ID_ABOUT_AUTHOR = 206;
inline constexpr unsigned ID_ABOUT_DATE = 207;

// Event engine panel, dialog 300.
inline constexpr unsigned DLG_ENGINE = 300;
// Numbered outside the 300 block of its dialog, so it cannot be worked out from the dialog number.
inline constexpr unsigned ID_ENGINE_EXIT = 1;
inline constexpr unsigned ID_ENGINE_STATUS = 302;
inline constexpr unsigned ID_ENGINE_TITLE = 304;
// Belongs to the 500 block and serves as the list editor's container id too, so a change here
// reaches both windows.
inline constexpr unsigned ID_EVENT_CONTAINER = 502;

// Pointers.
inline constexpr unsigned PTR_TAVREL = 198;
inline constexpr unsigned PTR_ENABLED = 589;
inline constexpr unsigned PTR_OS2FULL = 590;
inline constexpr unsigned PTR_OS2WINDOW = 591;
inline constexpr unsigned PTR_DOSFULL = 592;
inline constexpr unsigned PTR_DOSWINDOW = 593;
inline constexpr unsigned PTR_WINOS2 = 594;
inline constexpr unsigned PTR_CLOCK = 595;
inline constexpr unsigned PTR_WAIT = 596;
inline constexpr unsigned PTR_NOAPP = 597;
// Has the same value as ID_EDIT_TRASHICON, 598. One names a pointer resource and the other a
// control, so the two can coexist.
inline constexpr unsigned PTR_TRASH = 598;

// Shutdown method, dialog 1200.
inline constexpr unsigned DLG_SDMETHOD = 1200;
inline constexpr unsigned ID_SD_SYSTEM = 1201;
inline constexpr unsigned ID_SD_DUALBOOT = 1202;
// Lies outside the 1200 block and equals the editor's menu command IDM_EDITEVENT, 1403. Such ids
// are told apart by the window that receives them, not by the number alone.
inline constexpr unsigned ID_SD_CHOOSE = 1403;

// Event enabled, dialog 700.
inline constexpr unsigned DLG_ENABLED = 700;
// Equals ID_ITEM_ENABLE, 915, in the add and edit dialog.
inline constexpr unsigned ID_ENABLED_CHECK = 915;

// Preferences, dialog 1100.
inline constexpr unsigned DLG_PREFERENCES = 1100;
inline constexpr unsigned ID_PREF_UNDO = 1101;
inline constexpr unsigned ID_PREF_CLOSESUP = 1102;
inline constexpr unsigned ID_PREF_PANELMIN = 1103;
inline constexpr unsigned ID_PREF_PROMPT = 1104;
inline constexpr unsigned ID_PREF_DUALBOOT = 1105;
inline constexpr unsigned ID_PREF_SHUTDOWN = 1106;
inline constexpr unsigned ID_PREF_METHODGROUP = 1107;
inline constexpr unsigned ID_PREF_SAVE = 1108;
inline constexpr unsigned ID_PREF_ICONGROUP = 1109;
inline constexpr unsigned ID_PREF_NORMAL = 1110;
inline constexpr unsigned ID_PREF_SMALL = 1111;
inline constexpr unsigned ID_PREF_RUNATLOGIN = 1112;

// Event title, dialog 1500.
inline constexpr unsigned DLG_DESC = 1500;
// Equals ID_ITEM_TITLE, 903, as the label below equals ID_ITEM_TITLELABEL, 18, so a lookup by
// either number works in both dialogs.
inline constexpr unsigned ID_DESC_TITLE = 903;
inline constexpr unsigned ID_DESC_LABEL = 18;

// Start protocol, dialog 1600. ItemStart stores the id of the start type
// chosen (906 or 907).
inline constexpr unsigned DLG_STARTPROT = 1600;
// The same number is ID_ITEM_WORKDIR in dialog 900, a different control, so a lookup by id needs
// the handle of the right dialog.
inline constexpr unsigned ID_SP_SECS = 905;
// More than a control id, since it ends up in the list files: an event added with its start
// protocol left alone reads back from STARTUP.DAT with ItemStart 906. Renumbering it would put
// lists already saved at odds with the code.
inline constexpr unsigned ID_SP_WAIT = 906;
// The other value ItemStart can hold, tied to saved lists in the same way as ID_SP_WAIT.
inline constexpr unsigned ID_SP_DELAY = 907;
// The ids of this dialog jump from 908 to 910 because 909 is ID_ITEM_SESSION in dialog 900, whose
// number block both dialogs draw on.
inline constexpr unsigned ID_SP_SPIN = 908;
inline constexpr unsigned ID_SP_FROMSTART = 910;
inline constexpr unsigned ID_SP_FROMEND = 911;
inline constexpr unsigned ID_SP_BEGINLABEL = 912;
inline constexpr unsigned ID_SP_OFLABEL = 913;
inline constexpr unsigned ID_SP_GROUP = 914;

// List editor, dialog 500, with its record menu 1300, list menu 1400 and
// accelerator table 599. The container is ID_EVENT_CONTAINER (502).
inline constexpr unsigned DLG_EDIT = 500;
inline constexpr unsigned ID_EDIT_HEADING = 501;
inline constexpr unsigned ID_EDIT_TRASH = 503;
inline constexpr unsigned ID_EDIT_TRASHICON = 598;
inline constexpr unsigned ACCEL_EDIT = 599;
inline constexpr unsigned MENU_EDIT_RECORD = 1300;
inline constexpr unsigned MENU_EDIT_LIST = 1400;
// The menu commands run without a gap from 1401 to 1416, directly above the list menu's own id,
// 1400; the next free number is 1417.
inline constexpr unsigned IDM_EDITTITLE = 1401;
inline constexpr unsigned IDM_EDITSTARTPROT = 1402;
inline constexpr unsigned IDM_EDITEVENT = 1403;
inline constexpr unsigned IDM_REMOVEEVENT = 1404;
inline constexpr unsigned IDM_RUNEVENT = 1405;
inline constexpr unsigned IDM_EDITENABLED = 1406;
inline constexpr unsigned IDM_ADDEVENT = 1407;
inline constexpr unsigned IDM_SAVE = 1408;
inline constexpr unsigned IDM_EXIT = 1409;
inline constexpr unsigned IDM_ABOUT = 1410;
inline constexpr unsigned IDM_PICKUP = 1411;
inline constexpr unsigned IDM_DROP = 1412;
inline constexpr unsigned IDM_CANCELPICKUP = 1413;
inline constexpr unsigned IDM_COPY = 1414;
inline constexpr unsigned IDM_MOVE = 1415;
inline constexpr unsigned IDM_IMPORTAUTOSTART = 1416;

// Session settings, dialog 800.
inline constexpr unsigned DLG_SESSION = 800;
inline constexpr unsigned ID_SES_OS2FULL = 801;
inline constexpr unsigned ID_SES_OS2WINDOW = 802;
inline constexpr unsigned ID_SES_DOSFULL = 803;
inline constexpr unsigned ID_SES_DOSWINDOW = 804;
inline constexpr unsigned ID_SES_WINFULL = 805;
inline constexpr unsigned ID_SES_WINWINDOW = 806;
inline constexpr unsigned ID_SES_SEPARATE = 807;
inline constexpr unsigned ID_SES_STARTMIN = 808;
inline constexpr unsigned ID_SES_CLOSEONEXIT = 809;
inline constexpr unsigned ID_SES_WIN31STD = 810;
inline constexpr unsigned ID_SES_WIN31ENH = 811;
inline constexpr unsigned ID_SES_WINFRAME = 812;
inline constexpr unsigned ID_SES_PM = 813;

// Add and edit event, dialog 900.
inline constexpr unsigned DLG_EVENTITEM = 900;
inline constexpr unsigned ID_ITEM_FIND = 901;
inline constexpr unsigned ID_ITEM_PATH = 902;
inline constexpr unsigned ID_ITEM_TITLE = 903;
inline constexpr unsigned ID_ITEM_PARMS = 904;
inline constexpr unsigned ID_ITEM_WORKDIR = 905;
inline constexpr unsigned ID_ITEM_SESSION = 909;
inline constexpr unsigned ID_ITEM_ENABLE = 915;
inline constexpr unsigned ID_ITEM_STARTPROT = 916;
// The ids 16 to 21 stand apart from the 900 block of this dialog; of these, 18 is also used in
// dialog 1500, as ID_DESC_LABEL.
inline constexpr unsigned ID_ITEM_REQUIRED = 16;
inline constexpr unsigned ID_ITEM_PATHLABEL = 17;
inline constexpr unsigned ID_ITEM_TITLELABEL = 18;
inline constexpr unsigned ID_ITEM_OPTIONAL = 19;
inline constexpr unsigned ID_ITEM_PARMSLABEL = 20;
inline constexpr unsigned ID_ITEM_WORKDIRLABEL = 21;
