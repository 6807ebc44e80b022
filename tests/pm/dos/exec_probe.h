// This test program doubles as the program that detached-start tests run:
// started with TAVREL_DOS_PROBE_OUT set, it writes what it finds about its
// own process into that file and exits before any test runs.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace pm::dos::test {

inline constexpr const char* kProbeOutVariable = "TAVREL_DOS_PROBE_OUT";

struct ProbeRecord {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::set<int> fds;     // open descriptors
    std::set<int> blocked; // signals in the mask
    std::set<int> ignored; // signals set to be ignored
    long sid = -1;
    long pid = -1;
};

// Reads a record that a probe wrote; false when the file is missing or cut.
bool readProbeRecord(const std::string& path, ProbeRecord& record);

} // namespace pm::dos::test
