// Starting a child process the way every session starts: in a session of its
// own, with only descriptors 0 to 2, default signal handling, and exec errors
// known before the call returns.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace pm::shell {

struct SpawnSpec {
    std::string path;                     // the file to execute
    std::vector<std::string> argv;        // argv[0] included
    std::string directory;                // working directory; empty keeps ours
    std::vector<std::string> environment; // the whole environment, "NAME=value"
    int outputFd = -1;                    // the child's standard output and error; -1 keeps ours
};

struct SpawnResult {
    pid_t pid = 0; // 0 when nothing was started
    int error = 0; // errno of the failure
};

SpawnResult spawnProcess(const SpawnSpec& launch);

// A program name without a directory is looked up on PATH (empty entries,
// which would mean the current directory, are passed over). Returns the path
// found, or the name itself with the error: ENOENT when no entry holds it,
// EACCES when one holds it but it cannot be executed.
struct ProgramLookup {
    std::string path;
    int error = 0;
};
ProgramLookup findOnPath(const std::string& name, const char* pathVariable);

// Our own environment with `overrides` laid over it: a block of
// "NAME=value" strings, each ended by NUL, the block ended by an empty
// string. An empty or null block changes nothing.
std::vector<std::string> sessionEnvironment(const char* overrides);

} // namespace pm::shell
