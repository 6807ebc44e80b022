// Where a program named by a start request lives on this system.
#pragma once

#include <optional>
#include <string>

namespace pm::dos {

// The host path of the program `name`. A name with a directory (or a drive)
// is taken as it is, through the drive map. A bare name is looked for beside
// the running executable, then in the absolute directories of PATH, and never
// in the current directory, so a file planted in whatever directory the
// program was started from cannot stand in for it. A bare "NAME.EXE" also
// finds "NAME" and "name", the names Linux programs have. nullopt: not found.
std::optional<std::string> findProgram(const std::string& name);

} // namespace pm::dos
