// The FIFO through which a program in a terminal window reports its end.
//
// A terminal's launcher need not be the parent of the program, nor wait for
// it (some hand the command to a terminal server and return at once), so
// neither its pidfd nor an inherited pipe can tell when the program ends. A
// named FIFO reaches the program wherever the terminal runs it.
#pragma once

#include <string>

namespace pm::shell {

struct SessionFifo {
    std::string path;
    int fd = -1; // our read end, non-blocking
};

// Makes a new FIFO in a private directory of this process and opens its read
// end. Returns the errno of the failure, or 0.
int makeSessionFifo(SessionFifo& fifo);

// Removes the name (the open read end stays usable). Idempotent.
void unlinkSessionFifo(SessionFifo& fifo);
// Closes the read end and removes the name.
void closeSessionFifo(SessionFifo& fifo);

// What the FIFO has told so far; reads whatever is waiting.
struct FifoNews {
    bool began = false; // the session's wrapper has written its mark
    bool ended = false; // every writer has gone: the program has ended
};
FifoNews readSessionFifo(const SessionFifo& fifo);

} // namespace pm::shell
