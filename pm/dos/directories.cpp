// DosCreateDir and DosSetCurrentDir: folders named through the drive map.
#include "pm/dos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// Translates a program path to a host path, makes the system call on it and turns errno into a
// return code.
APIRET folderError(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    // A folder that already exists is reported as ERROR_ACCESS_DENIED, like a missing permission.
    case EEXIST:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_PATH_NOT_FOUND;
    }
}

} // namespace

APIRET DosCreateDir(PCSZ pszDirName, PVOID /*peaop2*/) {
    if (pszDirName == nullptr || *pszDirName == '\0') {
        return ERROR_INVALID_PARAMETER;
    }
    const std::string host = pm::dos::hostPath(pszDirName);
    if (host.empty()) {
        return ERROR_PATH_NOT_FOUND;
    }
    return mkdir(host.c_str(), 0777) == 0 ? NO_ERROR : folderError(errno);
}

APIRET DosSetCurrentDir(PCSZ pszDir) {
    if (pszDir == nullptr || *pszDir == '\0') {
        return ERROR_INVALID_PARAMETER;
    }
    const std::string host = pm::dos::hostPath(pszDir);
    if (host.empty()) {
        return ERROR_PATH_NOT_FOUND;
    }
    // The current directory belongs to the whole process, so relative paths in all its threads
    // follow this change.
    return chdir(host.c_str()) == 0 ? NO_ERROR : folderError(errno);
}
