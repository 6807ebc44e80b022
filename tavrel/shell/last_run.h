// `tavrel --last-run [STARTUP|SHUTDOWN]`: the last run of a list of the
// folder in use, as a table on standard output. Needs no display.
#pragma once

#include <string>

// Prints the last run of `List` ("STARTUP" when empty; letter case and a
// leading '-' do not matter). 0 when a record was printed; 1 with a message
// on standard error when there is none or the list is unknown.
int PrintLastRun(const std::string& List);

// The table for a record's text, as PrintLastRun prints it; the output lines
// under failed events are read from where the record says they went.
std::string LastRunTable(const std::string& RecordText);
