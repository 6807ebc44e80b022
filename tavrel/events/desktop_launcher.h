// Desktop launchers (".desktop" files) as events. Users drag launchers from
// their menus and file managers far more often than program files, so a
// launcher dropped on a list or chosen with Find... stands for the program it
// starts, with its parameters and working directory.
#pragma once

#include "pm/types.h"

#include <string>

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
