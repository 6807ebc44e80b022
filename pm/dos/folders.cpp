/*
 * Small file-system helpers that report failure through their return values. Listing and
 * whole-file reading both go through fileExists, which follows symbolic links and accepts regular
 * files only, so folders and devices are left out of both.
 */
#include "pm/folders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::dos {

std::vector<std::string> filesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // stat needs the folder in front, since a bare entry name would be looked up in the
        // current directory.
        if (name != "." && name != ".." && fileExists(folder + "/" + name)) {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    // readdir gives no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    if (!fileExists(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets the fail state of bytes, not of in, and so yields an empty string rather
    // than nullopt.
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeFile(const std::string& path) {
    // A file that is already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool makeFolders(const std::string& folder) {
    // For "/a/b/c" this makes /a and /a/b; the search starts at 1 to skip the root slash. mkdir
    // results are ignored because a folder may already exist, and the final stat decides.
    for (std::string::size_type slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0777);
    }
    ::mkdir(folder.c_str(), 0777);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string runningProgramPath() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink adds no terminator, so the length comes from n.
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

} // namespace pm::dos
