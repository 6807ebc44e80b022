// Who the program on the layer is. The layer reads a few settings from the
// environment on the program's behalf (the drive map, the programs that run
// terminal, DOS and Windows sessions, the command that stands in for powering
// off) and names itself to the desktop; the program says under which names,
// once, in main, before WinInitialize:
//
//     pm::setProgramIdentity("myprog", "MYPROG_");   // reads MYPROG_DRIVE_C, ...
//
// Until it does, the layer reads none of those variables and refuses to power
// the machine off, since it could not see the variable that stops that.
#pragma once

#include <optional>
#include <string>

namespace pm {

void setProgramIdentity(const std::string& name, const std::string& environmentPrefix);

// The name given, or "" before setProgramIdentity.
const std::string& programName();

// TRUE once a program has given an environment prefix.
bool programIdentified();

// The value of the program's variable `<prefix><name>`; none when it is unset
// or before setProgramIdentity.
std::optional<std::string> programVariable(const std::string& name);

// The full name of that variable, `<prefix><name>`, for messages to the user.
std::string programVariableName(const std::string& name);

} // namespace pm
