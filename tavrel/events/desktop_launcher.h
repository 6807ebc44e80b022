// Desktop launchers (".desktop" files) as events. Users drag launchers from
// their menus and file managers far more often than program files, so a
// launcher dropped on a list or chosen with Find... stands for the program it
// starts, with its parameters and working directory.
#pragma once

#include "pm/types.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a launcher starts, in the sizes of the event's own fields.
struct LAUNCHERDATA {
    CHAR PathAndFile[100]; // the program's full path (a bare name found on PATH)
    CHAR Parms[30];        // the rest of Exec, field codes removed, quoted for the event
    CHAR WorkDir[100];     // Path=, or empty when the launcher gives none
    CHAR Name[50];         // Name=, cut to the title's size; empty when there is none
    BOOL Terminal;         // Terminal=true: the program runs in a terminal window
};

// The session category an event of this launcher starts in, given the one
// its program's file type gave (`ProgCat`): the launcher says, not the file.
// Terminal=true gives a text session in a terminal window; otherwise the
// program runs by itself, a script as much as a binary. Categories of other
// systems (DOS, WIN-OS/2) stay as they are.
ULONG LauncherProgCat(const LAUNCHERDATA& launcher, ULONG ProgCat);

// TRUE when the file name ends in ".desktop" (any letter case).
BOOL IsDesktopLauncher(PCSZ file);

// Reads the launcher `file`. FALSE when it is not one an event can be made of:
// unreadable, not Type=Application, no Exec, a program that is not found, or a
// program, parameters or working directory too long for the event's fields;
// `why` then holds the text for the user.
BOOL ReadDesktopLauncher(PCSZ file, LAUNCHERDATA* launcher, std::string* why);

// The keys of a launcher's [Desktop Entry] group in file order, values
// unescaped; localised keys come with their locale (Name[de]). Nothing when
// the file cannot be read.
using LAUNCHERKEYS = std::vector<std::pair<std::string, std::string>>;
std::optional<LAUNCHERKEYS> ReadLauncherKeys(PCSZ file);

// The value of the first key of that name, or nothing.
std::optional<std::string> LauncherKey(const LAUNCHERKEYS& keys, const char* name);

// A boolean key: TRUE only for "true" (and "1", which older launchers wrote).
BOOL LauncherFlag(const LAUNCHERKEYS& keys, const char* name);

// Whether TryExec (when the launcher has one) names a program that is there:
// a full path the user may execute, or a name found on PATH.
BOOL LauncherProgramInstalled(const LAUNCHERKEYS& keys);

// How a launcher starts its program now: what an event that names the
// launcher as its program runs. The command line has no length limit.
struct LAUNCHERSTART {
    std::string Program;   // full path (a bare name is looked up on PATH)
    std::string Parms;     // the rest of Exec, field codes removed, quoted
    std::string WorkDir;   // Path=, or empty
    BOOL Terminal = FALSE; // Terminal=true: a text session in a terminal
    std::string Name;      // Name=
};

// Reads the launcher `file` for a start. FALSE, with the text for the user
// in `why`, when it is unreadable, not Type=Application, has no usable Exec,
// its TryExec or Exec program is not installed.
BOOL ReadLauncherStart(PCSZ file, LAUNCHERSTART* start, std::string* why);
