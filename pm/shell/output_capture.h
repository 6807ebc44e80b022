// The output of started programs: the capture the program asked for, and the
// descriptor a start hands to its child as standard output and error.
#pragma once

#include "pm/run_log.h"

namespace pm::shell {

// Opens where the next started program writes: a journal stream when there
// is a journal and one can be opened, else the capture's file. Returns the
// descriptor (close-on-exec, for the child's 1 and 2) or -1 when nothing is
// captured or nothing could be opened; `where` tells which.
int openCapturedOutput(OutputDestination& where);

} // namespace pm::shell
