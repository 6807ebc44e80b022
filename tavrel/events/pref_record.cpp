/*
 * Maps the preferences to and from fixed offsets, which both functions must agree on.
 */
#include "events/pref_record.h"

#include "events/little_endian.h"

void EncodePrefRecord(const PREFERENCE& prefs, BYTE* record) {
    put32(record + 0, prefs.ChooseSDMethod);
    put16(record + 4, prefs.SDMethod);
    // SavePrefData passes an uninitialised array, so without this line two stray bytes would reach
    // the file.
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
