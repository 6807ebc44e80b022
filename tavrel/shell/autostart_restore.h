// tavrel --restore-autostart: the desktop's autostart entries that were
// imported into the STARTUP list start by themselves again.
#pragma once

// Gives every hidden entry back and says which on stdout (failures on
// stderr). The exit status: 0, or 1 when an entry could not be given back.
int RestoreAutostartFromShell();
