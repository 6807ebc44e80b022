// Base system calls: file lookup, application type, environment and the
// start of a detached program. Paths follow the drive map: "/" and "\" both
// separate path parts, "X:\..." resolves through the directory named by the
// variable TAVREL_DRIVE_X, and drive C without that variable is "/".
#pragma once

#include "pm/types.h"

#include <string>

using HDIR = ULONG;
inline constexpr HDIR HDIR_SYSTEM = 1;
inline constexpr HDIR HDIR_CREATE = 0xFFFFFFFF;

inline constexpr ULONG FILE_NORMAL = 0x0000;
inline constexpr ULONG FIL_STANDARD = 1;
inline constexpr ULONG CCHMAXPATHCOMP = 256;
inline constexpr ULONG CCHMAXPATH = 260;

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_BAD_EXE_FORMAT = 193;
inline constexpr APIRET ERROR_ENVVAR_NOT_FOUND = 203;
inline constexpr APIRET ERROR_NO_MORE_FILES = 18;
inline constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;

// Application type flags (DosQueryAppType).
inline constexpr ULONG FAPPTYP_NOTSPEC = 0x0000;
inline constexpr ULONG FAPPTYP_NOTWINDOWCOMPAT = 0x0001;
inline constexpr ULONG FAPPTYP_WINDOWCOMPAT = 0x0002;
inline constexpr ULONG FAPPTYP_WINDOWAPI = 0x0003;
inline constexpr ULONG FAPPTYP_BOUND = 0x0008;
inline constexpr ULONG FAPPTYP_DLL = 0x0010;
inline constexpr ULONG FAPPTYP_DOS = 0x0020;
inline constexpr ULONG FAPPTYP_PHYSDRV = 0x0040;
inline constexpr ULONG FAPPTYP_VIRTDRV = 0x0080;
inline constexpr ULONG FAPPTYP_PROTDLL = 0x0100;
inline constexpr ULONG FAPPTYP_WINDOWSREAL = 0x0200;
inline constexpr ULONG FAPPTYP_WINDOWSPROT = 0x0400;
inline constexpr ULONG FAPPTYP_WINDOWSPROT31 = 0x1000;
inline constexpr ULONG FAPPTYP_32BIT = 0x4000;

struct FDATE {
    USHORT packed;
};
struct FTIME {
    USHORT packed;
};

struct FILEFINDBUF3 {
    ULONG oNextEntryOffset;
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    ULONG cbFile;
    ULONG cbFileAlloc;
    ULONG attrFile;
    UCHAR cchName;
    CHAR achName[CCHMAXPATHCOMP];
};

// The file exists and is a regular file; fills one FILEFINDBUF3.
APIRET DosFindFirst(PCSZ pszFileSpec, HDIR* phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    ULONG* pcFileNames, ULONG ulInfoLevel);
APIRET DosFindClose(HDIR hdir);
// The application type word of an executable, read from its own header. The
// name may be given without its ".EXE"; the extension is then supplied.
APIRET DosQueryAppType(PCSZ pszName, ULONG* pFlags);
// Looks a variable up in the process environment.
APIRET DosScanEnv(PCSZ pszName, PCSZ* ppszValue);

struct RESULTCODES {
    ULONG codeTerminate;
    ULONG codeResult;
};
inline constexpr ULONG EXEC_SYNC = 0;
inline constexpr ULONG EXEC_ASYNC = 1;
inline constexpr ULONG EXEC_ASYNCRESULT = 2;
inline constexpr ULONG EXEC_TRACE = 3;
inline constexpr ULONG EXEC_BACKGROUND = 4;
// Starts a program. EXEC_BACKGROUND: detached, in a session of its own, not
// waited for. A name without a directory is looked for beside the running
// executable first, then on PATH, never in the current directory.
APIRET DosExecPgm(PCHAR pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArg, PCSZ pEnv,
                  RESULTCODES* pRes, PCSZ pName);

namespace pm::dos {
// The host path of a program path under the drive map.
std::string hostPath(const std::string& path);
} // namespace pm::dos

namespace pm::dos {
// How replaceFileAtomically ended.
enum class ReplaceResult {
    Replaced,     // the file now holds exactly the new bytes
    CreateFailed, // no new file could be made beside the old one; nothing changed
    WriteFailed,  // writing, syncing or renaming failed; the old file is untouched
};
// Replaces the file at `path` (a host path) with `size` bytes: they are written
// to a new file in the same directory, synced, and renamed over the old file
// only when every byte is on disk. Whatever happens, the old content is either
// wholly kept or wholly replaced. A new file is readable and writable under the
// process's umask; an existing file keeps its permission bits.
ReplaceResult replaceFileAtomically(const std::string& path, const void* data, std::size_t size);

// Test hook: called with each step a replace reaches (1: the new file exists,
// 2: every byte is written, 3: it is synced, 4: it is renamed over the old).
// A test can end the process at a chosen step. Null removes the hook.
using ReplaceStepHook = void (*)(int step);
void setReplaceStepHook(ReplaceStepHook hook);
} // namespace pm::dos
