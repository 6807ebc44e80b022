// Messages, styles and notifications of the editing controls: the entry
// field, the multi-line edit and the spin button. The values are the layer's
// own; the application uses them only through these names.
#pragma once

#include "pm/types.h"

// Entry field styles (low word of the window style).
inline constexpr ULONG ES_LEFT = 0x0000;
inline constexpr ULONG ES_CENTER = 0x0001;
inline constexpr ULONG ES_RIGHT = 0x0002;
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;
inline constexpr ULONG ES_MARGIN = 0x0008;
inline constexpr ULONG ES_AUTOTAB = 0x0010;
inline constexpr ULONG ES_READONLY = 0x0020;
inline constexpr ULONG ES_UNREADABLE = 0x0080;

// Entry field messages.
inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
inline constexpr ULONG EM_QUERYSEL = 0x0141;
inline constexpr ULONG EM_SETSEL = 0x0142;
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
inline constexpr ULONG EM_QUERYTEXTLIMIT = 0x0144;
inline constexpr ULONG EM_QUERYREADONLY = 0x0145;
inline constexpr ULONG EM_SETREADONLY = 0x0146;

// Entry field notifications (high word of WM_CONTROL's first parameter).
inline constexpr USHORT EN_SETFOCUS = 0x0001;
inline constexpr USHORT EN_KILLFOCUS = 0x0002;
inline constexpr USHORT EN_CHANGE = 0x0004;
inline constexpr USHORT EN_OVERFLOW = 0x0010;

// Multi-line edit styles.
inline constexpr ULONG MLS_WORDWRAP = 0x0001;
inline constexpr ULONG MLS_BORDER = 0x0002;
inline constexpr ULONG MLS_VSCROLL = 0x0004;
inline constexpr ULONG MLS_HSCROLL = 0x0008;
inline constexpr ULONG MLS_READONLY = 0x0010;
inline constexpr ULONG MLS_IGNORETAB = 0x0020;

// Multi-line edit messages.
inline constexpr ULONG MLM_SETTEXTLIMIT = 0x01B0;
inline constexpr ULONG MLM_QUERYTEXTLIMIT = 0x01B1;
inline constexpr ULONG MLM_QUERYCHANGED = 0x01B2;
inline constexpr ULONG MLM_SETCHANGED = 0x01B3;
inline constexpr ULONG MLM_SETREADONLY = 0x01B4;
inline constexpr ULONG MLM_QUERYREADONLY = 0x01B5;
inline constexpr ULONG MLM_QUERYTEXTLENGTH = 0x01B6;

// Multi-line edit notifications.
inline constexpr USHORT MLN_OVERFLOW = 0x0001;
inline constexpr USHORT MLN_CHANGE = 0x0004;
inline constexpr USHORT MLN_SETFOCUS = 0x0008;
inline constexpr USHORT MLN_KILLFOCUS = 0x0009;

// Spin button styles.
inline constexpr ULONG SPBS_ALLCHARACTERS = 0x0000;
inline constexpr ULONG SPBS_NUMERICONLY = 0x0001;
inline constexpr ULONG SPBS_READONLY = 0x0002;
inline constexpr ULONG SPBS_MASTER = 0x0010;
inline constexpr ULONG SPBS_SERVANT = 0x0000;
inline constexpr ULONG SPBS_JUSTLEFT = 0x0000;
inline constexpr ULONG SPBS_JUSTRIGHT = 0x0004;
inline constexpr ULONG SPBS_JUSTCENTER = 0x000C;

// Spin button messages. SPBM_SETLIMITS: first parameter the upper limit,
// second the lower. SPBM_QUERYVALUE: first parameter a LONG* that receives
// the value, second parameter's high word one of the SPBQ_ modes.
inline constexpr ULONG SPBM_SETLIMITS = 0x0200;
inline constexpr ULONG SPBM_SETCURRENTVALUE = 0x0201;
inline constexpr ULONG SPBM_QUERYVALUE = 0x0202;
inline constexpr ULONG SPBM_SETTEXTLIMIT = 0x0203;
inline constexpr ULONG SPBM_SPINUP = 0x0204;
inline constexpr ULONG SPBM_SPINDOWN = 0x0205;
inline constexpr ULONG SPBM_QUERYLIMITS = 0x0206;

inline constexpr USHORT SPBQ_UPDATEIFVALID = 0;
inline constexpr USHORT SPBQ_ALWAYSUPDATE = 1;
inline constexpr USHORT SPBQ_DONOTUPDATE = 3;

// Spin button notifications.
inline constexpr USHORT SPBN_UPARROW = 0x0201;
inline constexpr USHORT SPBN_DOWNARROW = 0x0202;
inline constexpr USHORT SPBN_CHANGE = 0x0205;
inline constexpr USHORT SPBN_SETFOCUS = 0x0206;
inline constexpr USHORT SPBN_KILLFOCUS = 0x0207;
