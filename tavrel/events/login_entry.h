// Tavrel's own autostart entry: with it in the user's autostart folder, the
// desktop runs the data folder's STARTUP list at login.
#pragma once

#include "pm/types.h"

#include <string>

// The entry's path in the user's folder; empty when that folder is unknown.
std::string LoginEntryPath();

// TRUE when the entry is there and neither hidden nor disabled.
BOOL LoginEntryEnabled();

// The entry's text: Exec names `program` (a full path) with the options that
// run the data folder's STARTUP list.
std::string LoginEntryText(const std::string& program);

// Writes the entry for the running program, replacing any old one whole.
BOOL WriteLoginEntry();

// Removes the entry; TRUE also when there was none.
BOOL RemoveLoginEntry();
