// The drive map: program paths written for a system with drive letters and
// backslashes become host paths. Each drive is a directory named by
// the program's variable DRIVE_<letter> (pm/program.h); the system drive C falls back to the root
// so that paths such as "C:\OS2\..." keep working without any set-up.
#include "pm/dos.h"
#include "pm/program.h"

#include <cstdlib>
#include <string>

namespace pm::dos {
namespace {

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The directory a drive letter stands for; empty when the drive has none. An
// empty variable counts as unset, so a blank entry cannot map a drive to the
// current directory by accident.
std::string driveRoot(char letter) {
    const char upper =
        (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    const auto value = pm::programVariable(std::string("DRIVE_") + upper);
    if (value && !value->empty()) {
        return *value;
    }
    return upper == 'C' ? "/" : "";
}

} // namespace

std::string hostPath(const std::string& path) {
    std::string rest = path;
    std::string root;
    const bool hasDrive = path.size() >= 2 && path[1] == ':' && isDriveLetter(path[0]);
    if (hasDrive) {
        root = driveRoot(path[0]);
        if (root.empty()) {
            return {};
        }
        // There is no current directory per drive here, so "C:name" is read
        // from the drive's root just like "C:\name".
        rest = path.substr(2);
    }
    for (char& c : rest) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (!hasDrive) {
        return rest;
    }
    const std::size_t firstPart = rest.find_first_not_of('/');
    if (firstPart == std::string::npos) {
        return root;
    }
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    if (root.back() != '/') {
        root += '/';
    }
    return root + rest.substr(firstPart);
}

} // namespace pm::dos
