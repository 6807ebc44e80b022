// Imported autostart entries stop starting by themselves, and can be given
// back. Nothing is deleted: the user's own file is changed in place (its
// bytes kept aside first), a system entry is covered by an entry of the same
// name in the user's folder. Both carry a key of Tavrel's, so that only what
// Tavrel did is ever undone.
#pragma once

#include "events/autostart_entries.h"

#include <string>
#include <vector>

// The key that marks what Tavrel did: "imported" on the user's own file,
// "override" on an entry that covers a system entry.
inline constexpr char HIDDEN_MARK_KEY[] = "X-Tavrel-Hidden";

// Where the user's files are kept as they were before they were hidden.
std::string HiddenOriginalsFolder();

// Keeps the desktop from starting the entry. FALSE when a file could not be
// written (the entry then starts as before).
BOOL HideAutostartEntry(const AUTOSTARTENTRY& entry);

// Whether the user's folder holds any entry Tavrel hid.
BOOL AutostartEntriesHidden();

struct RESTOREDENTRIES {
    std::vector<std::string> Restored; // file names given back
    std::vector<std::string> Failed;   // file names that could not be
};

// Gives back every entry Tavrel hid: the user's own files byte for byte as
// they were, the covering entries removed.
RESTOREDENTRIES RestoreAutostartEntries();
