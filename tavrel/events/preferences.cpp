// Loading and saving "PREF.DAT" in the current directory.
#include "events/preferences.h"
#include "events/messages.h"
#include "events/pref_record.h"

#include "pm/dos.h"

#include <cstdio>

namespace {
constexpr PCSZ PREF_FILE = "PREF.DAT";
}

BOOL ReadPrefData(HWND hWnd) {
    PrefData = PREFERENCE{};
    std::FILE* file = std::fopen(PREF_FILE, "rb");
    if (file == nullptr) {
        return FALSE;
    }
    // A short file still yields what it holds, the missing bytes read as 0;
    // bytes beyond the sixteenth are ignored.
    BYTE record[PREF_RECORD_SIZE] = {};
    std::size_t got = std::fread(record, 1, sizeof record, file);
    std::fclose(file);
    DecodePrefRecord(record, PrefData);
    if (got < sizeof record) {
        ShowErrorMessage(hWnd, MSG_CANT_READ, PREF_FILE);
        return FALSE;
    }
    return TRUE;
}

void SavePrefData(HWND hWnd) {
    BYTE record[PREF_RECORD_SIZE];
    EncodePrefRecord(PrefData, record);
    switch (pm::dos::replaceFileAtomically(PREF_FILE, record, sizeof record)) {
    case pm::dos::ReplaceResult::Replaced:
        break;
    case pm::dos::ReplaceResult::CreateFailed:
        ShowErrorMessage(hWnd, MSG_CANT_OPEN, PREF_FILE);
        break;
    case pm::dos::ReplaceResult::WriteFailed:
        ShowErrorMessage(hWnd, MSG_CANT_WRITE, PREF_FILE);
        break;
    }
}
