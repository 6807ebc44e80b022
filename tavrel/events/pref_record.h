// The byte image of the preferences in "PREF.DAT": 16 bytes, little-endian,
// with a 2-byte gap after SDMethod, written and read field by field.
#pragma once

#include "events/preferences.h"

#include <cstddef>

inline constexpr std::size_t PREF_RECORD_SIZE = 16;

void EncodePrefRecord(const PREFERENCE& prefs, BYTE* record);
void DecodePrefRecord(const BYTE* record, PREFERENCE& prefs);
