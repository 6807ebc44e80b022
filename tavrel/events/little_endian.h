// The list files and PREF.DAT store their numbers little-endian whatever the
// machine; these read and write them a byte at a time.
#pragma once

#include "pm/types.h"

inline void put16(BYTE* at, USHORT v) {
    at[0] = static_cast<BYTE>(v);
    at[1] = static_cast<BYTE>(v >> 8);
}

inline void put32(BYTE* at, ULONG v) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<BYTE>(v >> (8 * i));
    }
}

inline USHORT get16(const BYTE* at) {
    return static_cast<USHORT>(at[0] | (at[1] << 8));
}

inline ULONG get32(const BYTE* at) {
    return static_cast<ULONG>(at[0]) | (static_cast<ULONG>(at[1]) << 8) |
           (static_cast<ULONG>(at[2]) << 16) | (static_cast<ULONG>(at[3]) << 24);
}
