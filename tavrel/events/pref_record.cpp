#include "events/pref_record.h"

namespace {

void put16(BYTE* at, USHORT v) {
    at[0] = static_cast<BYTE>(v);
    at[1] = static_cast<BYTE>(v >> 8);
}

void put32(BYTE* at, ULONG v) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<BYTE>(v >> (8 * i));
    }
}

USHORT get16(const BYTE* at) {
    return static_cast<USHORT>(at[0] | (at[1] << 8));
}

ULONG get32(const BYTE* at) {
    return static_cast<ULONG>(at[0]) | (static_cast<ULONG>(at[1]) << 8) |
           (static_cast<ULONG>(at[2]) << 16) | (static_cast<ULONG>(at[3]) << 24);
}

} // namespace

void EncodePrefRecord(const PREFERENCE& prefs, BYTE* record) {
    put32(record + 0, prefs.ChooseSDMethod);
    put16(record + 4, prefs.SDMethod);
    put16(record + 6, 0); // gap
    put32(record + 8, prefs.PanelMin);
    put16(record + 12, prefs.CloseSUPOnExit);
    put16(record + 14, prefs.IconSize);
}

void DecodePrefRecord(const BYTE* record, PREFERENCE& prefs) {
    prefs.ChooseSDMethod = get32(record + 0);
    prefs.SDMethod = get16(record + 4);
    prefs.PanelMin = get32(record + 8);
    prefs.CloseSUPOnExit = get16(record + 12);
    prefs.IconSize = get16(record + 14);
}
