// Program lookup for starts by name.
#include "program_lookup.h"

#include "pm/dos.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace pm::dos {
namespace {

bool hasDirectory(const std::string& name) {
    const bool drive = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return drive || name.find_first_of("/\\") != std::string::npos;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::vector<std::string> namesFor(const std::string& name) {
    std::vector<std::string> names{name};
    const std::size_t n = name.size();
    if (n > 4 && name[n - 4] == '.' && lower(name[n - 3]) == 'e' && lower(name[n - 2]) == 'x' &&
        lower(name[n - 1]) == 'e') {
        const std::string stem = name.substr(0, n - 4);
        std::string lowered = stem;
        for (char& c : lowered) {
            c = lower(c);
        }
        names.push_back(stem);
        if (lowered != stem) {
            names.push_back(lowered);
        }
    }
    return names;
}

std::string ownDirectory() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        return {};
    }
    const std::string exe(buf, static_cast<std::size_t>(n));
    const std::size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash == 0 ? 1 : slash);
}

// PATH's directories that do not depend on the current directory: empty
// entries, "." and other relative entries all name it, and are left out.
std::vector<std::string> searchPath() {
    const char* path = std::getenv("PATH");
    std::string list;
    if (path != nullptr) {
        list = path;
    } else {
        const std::size_t n = ::confstr(_CS_PATH, nullptr, 0);
        list.resize(n);
        if (n > 0) {
            ::confstr(_CS_PATH, list.data(), n);
            list.resize(n - 1);
        }
    }
    std::vector<std::string> dirs;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string dir = list.substr(start, end - start);
        if (!dir.empty() && dir.front() == '/') {
            dirs.push_back(dir);
        }
        start = end + 1;
    }
    return dirs;
}

bool isRunnable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

} // namespace

bool isExecutableFile(const std::string& path) {
    const std::string host = hostPath(path);
    return !host.empty() && isRunnable(host);
}

std::optional<std::string> findOnSearchPath(const std::string& name) {
    if (name.empty() || hasDirectory(name)) {
        return std::nullopt;
    }
    for (const std::string& dir : searchPath()) {
        const std::string path = dir.back() == '/' ? dir + name : dir + "/" + name;
        if (isRunnable(path)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> findProgram(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (hasDirectory(name)) {
        std::string host = hostPath(name);
        return host.empty() ? std::nullopt : std::optional<std::string>(host);
    }
    std::vector<std::string> dirs;
    if (std::string own = ownDirectory(); !own.empty()) {
        dirs.push_back(own);
    }
    for (std::string& dir : searchPath()) {
        dirs.push_back(std::move(dir));
    }
    const std::vector<std::string> names = namesFor(name);
    for (const std::string& dir : dirs) {
        for (const std::string& candidate : names) {
            const std::string path = dir.back() == '/' ? dir + candidate : dir + "/" + candidate;
            if (isRunnable(path)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

} // namespace pm::dos
