// Messages that more than one window shows, kept once in the program's
// string table.
#pragma once

#include "pm/types.h"

#include <string>

// Text Id of the string table (IDS_...); empty when the table has none.
std::string ProgramText(ULONG Id);
