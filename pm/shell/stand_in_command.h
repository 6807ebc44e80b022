// A command of the program's variables that stands in for an act of the
// system (power-off, restart), so that no test can make the machine go down.
#pragma once

namespace pm::shell {

// Runs the words of `text` (split by shell quoting rules, never by a shell)
// found on PATH, and waits for them; true when they ran and exited with 0.
bool runStandInCommand(const char* text);

} // namespace pm::shell
