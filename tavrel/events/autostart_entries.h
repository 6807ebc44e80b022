// The desktop's autostart entries: the launchers a desktop session starts by
// itself at login, found as the desktop finds them. The user's own folder
// ($XDG_CONFIG_HOME/autostart) holds the entries the user made or changed; an
// entry there stands in for the system entry of the same file name.
#pragma once

#include "pm/types.h"

#include <string>
#include <vector>

// The user's autostart folder: $XDG_CONFIG_HOME/autostart, or
// ~/.config/autostart when that variable is unset, empty or relative; empty
// when neither it nor HOME is usable.
std::string UserAutostartFolder();

// The system's autostart folders, most important first: each folder of
// $XDG_CONFIG_DIRS (default /etc/xdg) with /autostart added.
std::vector<std::string> SystemAutostartFolders();

// The file name of Tavrel's own entry, the one that runs the STARTUP list.
inline constexpr char LOGIN_ENTRY_NAME[] = "tavrel-startup.desktop";

// One entry the desktop would start at login.
struct AUTOSTARTENTRY {
    std::string FileName;  // "name.desktop": the name the folders override by
    std::string Path;      // the file that decides, in the user's or a system folder
    BOOL UserFile = FALSE; // it lives in the user's own folder
    std::string Name;      // Name=, else the file name
    ULONG Delay = 0;       // X-GNOME-Autostart-Delay, in seconds
};

// The entries the desktop of $XDG_CURRENT_DESKTOP would start, sorted by file
// name, leaving out Tavrel's own entry and the session's own plumbing (hidden
// system entries and entries started in a session phase).
std::vector<AUTOSTARTENTRY> CollectAutostartEntries();
