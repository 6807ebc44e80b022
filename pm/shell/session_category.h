// The category a PROG_DEFAULT start becomes, decided from the program file.
#pragma once

#include "pm/shell.h"

#include <functional>
#include <optional>
#include <string>

namespace pm::shell {

// The application type word of a program, or nothing when it cannot be read.
using AppTypeQuery = std::function<std::optional<ULONG>(const std::string& program)>;

// No program: the command processor in a text window. Scripts by their
// extension (.CMD an OS/2 window, .BAT and .COM a DOS window); everything
// else by its type word. A file whose type cannot be read is run as itself,
// so that the start reports why it cannot run.
PROGCATEGORY defaultCategory(const std::optional<std::string>& program,
                             const AppTypeQuery& appType);

// DosQueryAppType as an AppTypeQuery.
std::optional<ULONG> queryAppType(const std::string& program);

} // namespace pm::shell
