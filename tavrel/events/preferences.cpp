// Loading and saving "PREF.DAT" in the current directory.
#include "events/preferences.h"
#include "events/messages.h"
#include "events/pref_record.h"

#include "pm/dos.h"

#include <algorithm>
#include <vector>

namespace {
constexpr PCSZ PREF_FILE = "PREF.DAT";
}

BOOL ReadPrefData(HWND hWnd) {
    PrefData = PREFERENCE{};
    std::vector<unsigned char> content;
    const pm::dos::ReadResult result =
        pm::dos::readRegularFile(PREF_FILE, PREF_RECORD_SIZE, content, PrefStamp);
    PrefStampTaken = true;
    if (result == pm::dos::ReadResult::Missing || result == pm::dos::ReadResult::CannotOpen) {
        return FALSE;
    }
    if (result == pm::dos::ReadResult::NotRegular) {
        ShowErrorMessage(hWnd, MSG_NOT_REGULAR, PREF_FILE);
        return FALSE;
    }
    // A short file still yields what it holds, the missing bytes read as 0;
    // bytes beyond the sixteenth are ignored.
    BYTE record[PREF_RECORD_SIZE] = {};
    std::copy(content.begin(), content.end(), record);
    DecodePrefRecord(record, PrefData);
    if (content.size() < sizeof record || result == pm::dos::ReadResult::Failed) {
        ShowErrorMessage(hWnd, MSG_CANT_READ, PREF_FILE);
        return FALSE;
    }
    return TRUE;
}

BOOL SavePrefData(HWND hWnd) {
    // Another program (a second Tavrel, say) may have written the file since
    // it was read; replacing it unasked would undo that silently.
    if (PrefStampTaken && !MayOverwrite(hWnd, PREF_FILE, PrefStamp, PREF_RECORD_SIZE)) {
        return FALSE;
    }
    BYTE record[PREF_RECORD_SIZE];
    EncodePrefRecord(PrefData, record);
    switch (pm::dos::replaceFileAtomically(PREF_FILE, record, sizeof record)) {
    case pm::dos::ReplaceResult::Replaced:
        PrefStamp = pm::dos::stampOf(PREF_FILE, PREF_RECORD_SIZE);
        break;
    case pm::dos::ReplaceResult::CreateFailed:
        ShowErrorMessage(hWnd, MSG_CANT_OPEN, PREF_FILE);
        break;
    case pm::dos::ReplaceResult::WriteFailed:
        ShowErrorMessage(hWnd, MSG_CANT_WRITE, PREF_FILE);
        break;
    case pm::dos::ReplaceResult::NotRegular:
        ShowErrorMessage(hWnd, MSG_NOT_REGULAR, PREF_FILE);
        break;
    }
    return TRUE;
}
