// Leaving the system by way of its boot loader, and keeping other programs
// from shutting it down meanwhile. Both ask logind on the system bus (the one
// DBUS_SYSTEM_BUS_ADDRESS names, else the usual one); without logind neither
// is available, and a program goes on without them.
#pragma once

#include <optional>
#include <string>

namespace pm {

// The boot loader entry of the other system on this machine, to be started
// once at the next boot; nothing when that cannot be done here. It can be
// done when logind answers "yes" to CanRebootToBootLoaderEntry and the entry
// is known: the one the program's DUAL_BOOT_ENTRY variable names (when logind
// lists it); else "auto-windows" when logind lists it; else the one listed
// entry that is neither the running system's (the boot loader's
// LoaderEntrySelected) nor one of the boot loader's tools (firmware setup,
// EFI shell, power-off).
std::optional<std::string> otherSystemBootEntry();

// Asks logind to start `entry` once at the next boot, then to restart the
// machine, interactively (polkit may ask the user). The program's
// REBOOT_COMMAND variable, when set, stands in for the restart (words split
// as a shell would, never run through one); while only SHUTDOWN_COMMAND is
// set, the machine is not restarted either. "" when the restart was taken;
// otherwise why not, in words, and the one-shot entry is withdrawn.
std::string restartIntoBootEntry(const std::string& entry);

// A logind lock that blocks shutdown and sleep while it is held, naming who
// holds it and why. TRUE when held (also when it already was); FALSE without
// logind, and the program goes on. The lock ends with the process at the
// latest; it is never passed to programs started meanwhile.
bool holdShutdownInhibitor(const std::string& who, const std::string& why);
// Gives the lock back; nothing when none is held.
void releaseShutdownInhibitor();
bool shutdownInhibitorHeld();

} // namespace pm
