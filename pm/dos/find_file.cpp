// DosFindFirst and DosFindClose for one named file. The layer's callers only
// ask whether a file of a given path exists, so there is no pattern matching
// and no search state beyond the handle numbers themselves.
#include "pm/dos.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>

namespace {

std::mutex handleMutex;
std::set<HDIR> openHandles;
HDIR nextHandle = 2; // 1 is HDIR_SYSTEM, always open

// Packs a time stamp the way the file-system records keep it: the date as
// day | month << 5 | (year - 1980) << 9, the time in two-second steps as
// seconds / 2 | minutes << 5 | hours << 11. Times outside 1980-2107 are
// clamped to the nearest end of that range.
void packTime(std::time_t t, FDATE& date, FTIME& time) {
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr || tm.tm_year < 80) {
        date.packed = static_cast<USHORT>(1 | 1 << 5);
        time.packed = 0;
        return;
    }
    if (tm.tm_year > 80 + 127) {
        date.packed = static_cast<USHORT>(31 | 12 << 5 | 127 << 9);
        time.packed = static_cast<USHORT>(29 | 59 << 5 | 23 << 11);
        return;
    }
    const int seconds = tm.tm_sec > 59 ? 59 : tm.tm_sec; // a leap second
    date.packed = static_cast<USHORT>(tm.tm_mday | (tm.tm_mon + 1) << 5 | (tm.tm_year - 80) << 9);
    time.packed = static_cast<USHORT>(seconds / 2 | tm.tm_min << 5 | tm.tm_hour << 11);
}

ULONG clampToUlong(long long value) {
    if (value < 0) {
        return 0;
    }
    return static_cast<unsigned long long>(value) > 0xFFFFFFFFULL ? 0xFFFFFFFFU
                                                                  : static_cast<ULONG>(value);
}

// Why a stat failed, in the platform's words. ENOENT of the file itself is a
// missing file; a missing or non-directory part on the way is a missing path.
APIRET lookupError(int error, const std::string& host) {
    switch (error) {
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENOENT: {
        const std::size_t slash = host.find_last_of('/');
        if (slash == std::string::npos || slash == 0) {
            return ERROR_FILE_NOT_FOUND;
        }
        struct stat dir {};
        const bool dirExists =
            ::stat(host.substr(0, slash).c_str(), &dir) == 0 && S_ISDIR(dir.st_mode);
        return dirExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    default:
        return ERROR_FILE_NOT_FOUND;
    }
}

// Takes the handle the caller asked for: the system handle, a new one, or
// one it created before.
APIRET claimHandle(HDIR* phdir) {
    std::lock_guard lock(handleMutex);
    if (*phdir == HDIR_SYSTEM) {
        return NO_ERROR;
    }
    if (*phdir == HDIR_CREATE) {
        while (nextHandle == HDIR_SYSTEM || nextHandle == HDIR_CREATE ||
               openHandles.count(nextHandle) != 0) {
            ++nextHandle;
        }
        openHandles.insert(nextHandle);
        *phdir = nextHandle++;
        return NO_ERROR;
    }
    return openHandles.count(*phdir) != 0 ? NO_ERROR : ERROR_INVALID_HANDLE;
}

} // namespace

APIRET DosFindFirst(PCSZ pszFileSpec, HDIR* phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    ULONG* pcFileNames, ULONG ulInfoLevel) {
    if (pszFileSpec == nullptr || phdir == nullptr || pfindbuf == nullptr ||
        pcFileNames == nullptr || *pcFileNames == 0 || ulInfoLevel != FIL_STANDARD) {
        return ERROR_INVALID_PARAMETER;
    }
    *pcFileNames = 0;
    if (std::strlen(pszFileSpec) >= CCHMAXPATH) {
        return ERROR_FILENAME_EXCED_RANGE;
    }
    const std::string host = pm::dos::hostPath(pszFileSpec);
    if (host.empty()) {
        return *pszFileSpec == '\0' ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) {
        return lookupError(errno, host);
    }
    const bool isDir = S_ISDIR(st.st_mode);
    if (!(S_ISREG(st.st_mode) || (isDir && (flAttribute & FILE_DIRECTORY) != 0))) {
        return ERROR_FILE_NOT_FOUND;
    }

    std::string name = host;
    while (name.size() > 1 && name.back() == '/') {
        name.pop_back();
    }
    if (const std::size_t slash = name.find_last_of('/');
        slash != std::string::npos && name.size() > 1) {
        name.erase(0, slash + 1);
    }
    if (name.size() >= CCHMAXPATHCOMP) {
        return ERROR_FILENAME_EXCED_RANGE;
    }
    if (cbBuf < offsetof(FILEFINDBUF3, achName) + name.size() + 1) {
        return ERROR_BUFFER_OVERFLOW;
    }
    if (const APIRET rc = claimHandle(phdir); rc != NO_ERROR) {
        return rc;
    }

    auto* buf = static_cast<FILEFINDBUF3*>(pfindbuf);
    buf->oNextEntryOffset = 0;
    // Linux keeps no creation time that stat reports; the last change of the
    // contents is the closest stand-in.
    packTime(st.st_mtime, buf->fdateCreation, buf->ftimeCreation);
    packTime(st.st_atime, buf->fdateLastAccess, buf->ftimeLastAccess);
    packTime(st.st_mtime, buf->fdateLastWrite, buf->ftimeLastWrite);
    // A file of 4 GiB or more reports the largest size the field holds.
    buf->cbFile = isDir ? 0 : clampToUlong(st.st_size);
    buf->cbFileAlloc = clampToUlong(static_cast<long long>(st.st_blocks) * 512);
    buf->attrFile =
        (isDir ? FILE_DIRECTORY : 0) | ((st.st_mode & S_IWUSR) != 0 ? 0 : FILE_READONLY);
    buf->cchName = static_cast<UCHAR>(name.size());
    std::memcpy(buf->achName, name.c_str(), name.size() + 1);
    *pcFileNames = 1;
    return NO_ERROR;
}

APIRET DosFindClose(HDIR hdir) {
    if (hdir == HDIR_SYSTEM) {
        return NO_ERROR;
    }
    std::lock_guard lock(handleMutex);
    return openHandles.erase(hdir) != 0 ? NO_ERROR : ERROR_INVALID_HANDLE;
}
