// The user's data folder, where the installed menu entry and the autostart
// entry keep the lists and the preferences, so that editing a list and the
// run at login use the same files.
#pragma once

#include <string>

// $XDG_DATA_HOME/tavrel, or ~/.local/share/tavrel when that variable is unset,
// empty or not an absolute path; empty when neither it nor HOME is usable.
std::string UserDataFolder();

// Makes the folder (and any missing folder above it) and enters it. On
// failure the user is told which folder could not be used, and the answer is
// FALSE: the process then ends rather than read and write lists elsewhere.
bool EnterUserDataFolder();
