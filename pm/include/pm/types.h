// Basic types of the Presentation Manager layer: integer widths, handles and
// the message parameter helpers. Widths follow the 32-bit platform the
// application was written for; handles are 32-bit values from the layer's own
// handle tables, so a stale handle can be recognised and answered with null.
#pragma once

#include <cstdint>

using CHAR = char;
using UCHAR = unsigned char;
using BYTE = unsigned char;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = ULONG;
using APIRET = ULONG;
using ERRORID = ULONG;
using PSZ = char*;
using PCHAR = char*;
using PCSZ = const char*;
using PVOID = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using LHANDLE = ULONG;
using HWND = LHANDLE;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HACCEL = LHANDLE;
using HPOINTER = LHANDLE;
using HPS = LHANDLE;
using HAPP = LHANDLE;
using HSWITCH = LHANDLE;
using HMODULE = LHANDLE;
using PID = ULONG;
using TID = ULONG;

inline constexpr LHANDLE NULLHANDLE = 0;

// Message parameters and results carry either a pointer or a 32-bit value.
using MPARAM = void*;
using MRESULT = void*;
using PFNWP = MRESULT (*)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

inline constexpr MPARAM MPVOID = nullptr;

inline MPARAM MPFROMLONG(ULONG l) {
    return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(l));
}
inline MPARAM MPFROMHWND(HWND h) {
    return MPFROMLONG(h);
}
inline MPARAM MPFROMP(const void* p) {
    return const_cast<void*>(p);
}
inline MPARAM MPFROMSHORT(USHORT s) {
    return MPFROMLONG(s);
}
inline MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) {
    return MPFROMLONG(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}
inline ULONG LONGFROMMP(MPARAM mp) {
    return static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp));
}
inline HWND HWNDFROMMP(MPARAM mp) {
    return LONGFROMMP(mp);
}
inline void* PVOIDFROMMP(MPARAM mp) {
    return mp;
}
inline USHORT SHORT1FROMMP(MPARAM mp) {
    return static_cast<USHORT>(LONGFROMMP(mp) & 0xFFFF);
}
inline USHORT SHORT2FROMMP(MPARAM mp) {
    return static_cast<USHORT>(LONGFROMMP(mp) >> 16);
}
inline MRESULT MRFROMLONG(ULONG l) {
    return MPFROMLONG(l);
}
inline MRESULT MRFROMSHORT(USHORT s) {
    return MPFROMLONG(s);
}
inline MRESULT MRFROMP(const void* p) {
    return const_cast<void*>(p);
}
inline ULONG LONGFROMMR(MRESULT mr) {
    return LONGFROMMP(mr);
}
inline USHORT SHORT1FROMMR(MRESULT mr) {
    return SHORT1FROMMP(mr);
}
inline USHORT SHORT2FROMMR(MRESULT mr) {
    return SHORT2FROMMP(mr);
}
inline MRESULT MRFROM2SHORT(USHORT lo, USHORT hi) {
    return MPFROM2SHORT(lo, hi);
}
inline void* PVOIDFROMMR(MRESULT mr) {
    return mr;
}

struct POINTL {
    LONG x;
    LONG y;
};
using PPOINTL = POINTL*;

// Origin at the bottom left; xRight and yTop lie one past the last pixel.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};

struct SIZEL {
    LONG cx;
    LONG cy;
};

struct SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
};
using PSWP = SWP*;

struct QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
};
using PQMSG = QMSG*;
