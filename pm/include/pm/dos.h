// Base system calls: file lookup, application type, environment and the
// start of a detached program. Paths follow the drive map: "/" and "\" both
// separate path parts, "X:\..." resolves through the directory named by the
// program's variable DRIVE_X (pm/program.h), and drive C without it is "/".
#pragma once

#include "pm/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using HDIR = ULONG;
inline constexpr HDIR HDIR_SYSTEM = 1;
inline constexpr HDIR HDIR_CREATE = 0xFFFFFFFF;

// File attributes: what DosFindFirst asks for and reports. A directory is
// only found when FILE_DIRECTORY is asked for; a file whose owner may not
// write it is reported read-only.
inline constexpr ULONG FILE_NORMAL = 0x0000;
inline constexpr ULONG FILE_READONLY = 0x0001;
inline constexpr ULONG FILE_HIDDEN = 0x0002;
inline constexpr ULONG FILE_SYSTEM = 0x0004;
inline constexpr ULONG FILE_DIRECTORY = 0x0010;
inline constexpr ULONG FILE_ARCHIVED = 0x0020;
inline constexpr ULONG FIL_STANDARD = 1;
inline constexpr ULONG CCHMAXPATHCOMP = 256;
inline constexpr ULONG CCHMAXPATH = 260;

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_BAD_EXE_FORMAT = 193;
inline constexpr APIRET ERROR_ENVVAR_NOT_FOUND = 203;
inline constexpr APIRET ERROR_NO_MORE_FILES = 18;
inline constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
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

// Looks up one named file (the name is taken literally, no wildcards): found
// when it exists and is a regular file, or also a directory when
// flAttribute holds FILE_DIRECTORY. Fills one FILEFINDBUF3 (level
// FIL_STANDARD only) and sets *pcFileNames to 1. *phdir is HDIR_SYSTEM, a
// handle from an earlier HDIR_CREATE, or HDIR_CREATE to get a new one.
// Missing file: ERROR_FILE_NOT_FOUND; missing directory or a drive without a
// mapping: ERROR_PATH_NOT_FOUND; buffer too small: ERROR_BUFFER_OVERFLOW.
APIRET DosFindFirst(PCSZ pszFileSpec, HDIR* phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    ULONG* pcFileNames, ULONG ulInfoLevel);
APIRET DosFindClose(HDIR hdir);
// The application type word of an executable, read from its own header. The
// name may be given without its ".EXE": the name with ".EXE" (in any letter
// case) is tried first, then the name itself. Kinds: DOS (MZ), 16-bit OS/2 or
// Windows (NE), 32-bit OS/2 (LX/LE), Windows PE (as a Windows 3.1
// protected-mode program; PE libraries as FAPPTYP_DLL), Linux ELF (a program
// linked to a GUI library is a 32-bit PM program, any other a 32-bit
// windowable text program, a shared library FAPPTYP_DLL | FAPPTYP_32BIT).
// No such file: ERROR_FILE_NOT_FOUND; a drive without a mapping:
// ERROR_PATH_NOT_FOUND; unreadable: ERROR_ACCESS_DENIED; a header of no known
// kind, or one that is cut short: ERROR_BAD_EXE_FORMAT. *pFlags is only
// written on success.
APIRET DosQueryAppType(PCSZ pszName, ULONG* pFlags);
// Looks a variable up in the process environment; *ppszValue points into it
// and stays valid until the variable is changed. ERROR_ENVVAR_NOT_FOUND when
// the variable is not set.
APIRET DosScanEnv(PCSZ pszName, PCSZ* ppszValue);

// Makes one folder (its parent must exist): an existing file or folder of
// that name gives ERROR_ACCESS_DENIED, a missing parent ERROR_PATH_NOT_FOUND.
// Extended attributes are not supported; peaop2 must be NULL.
APIRET DosCreateDir(PCSZ pszDirName, PVOID peaop2);
// Makes a folder the process's current directory.
APIRET DosSetCurrentDir(PCSZ pszDir);

// DosSearchPath: where a program named without a folder lives. With
// SEARCH_ENVIRONMENT, pszPathOrName names the variable that holds the folder
// list (PATH); without it, pszPathOrName is the list itself. Folders are
// separated by ':' and only absolute ones are searched: the current directory
// never is, so a file planted there cannot stand in for a program. The first
// regular file of that name that the user may execute is written to pBuf as
// its full path. Not found: ERROR_FILE_NOT_FOUND; pBuf too small:
// ERROR_BUFFER_OVERFLOW; SEARCH_CUR_DIRECTORY is refused with
// ERROR_INVALID_PARAMETER.
inline constexpr ULONG SEARCH_PATH = 0x0000;
inline constexpr ULONG SEARCH_CUR_DIRECTORY = 0x0001;
inline constexpr ULONG SEARCH_ENVIRONMENT = 0x0002;
inline constexpr ULONG SEARCH_IGNORENETERRS = 0x0004;
APIRET DosSearchPath(ULONG flag, PCSZ pszPathOrName, PCSZ pszFilename, PCHAR pBuf, ULONG cbBuf);

struct RESULTCODES {
    ULONG codeTerminate;
    ULONG codeResult;
};
inline constexpr ULONG EXEC_SYNC = 0;
inline constexpr ULONG EXEC_ASYNC = 1;
inline constexpr ULONG EXEC_ASYNCRESULT = 2;
inline constexpr ULONG EXEC_TRACE = 3;
inline constexpr ULONG EXEC_BACKGROUND = 4;
// Starts a program. Only EXEC_BACKGROUND is provided (other flags give
// ERROR_INVALID_PARAMETER): the program runs detached, in a session of its
// own, with only descriptors 0-2 inherited and default signal handling, and
// is not waited for; pRes->codeTerminate receives its process id. pArg is
// "name\0arguments\0\0" (NULL: no arguments; the arguments are split at
// blanks, double quotes group), pEnv is "VAR=value\0...\0\0" (NULL: the
// caller's environment). A name without a directory is looked for beside the
// running executable first, then in the absolute directories of PATH, never
// in the current directory; "NAME.EXE" also finds "NAME" and "name". Not
// found: ERROR_FILE_NOT_FOUND, with the name copied into pObjname; the
// program's start failing: ERROR_ACCESS_DENIED or ERROR_BAD_EXE_FORMAT.
APIRET DosExecPgm(PCHAR pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArg, PCSZ pEnv,
                  RESULTCODES* pRes, PCSZ pName);

namespace pm::dos {
// The host path of a program path under the drive map. Empty when the path
// names a drive that has no mapping, so that every lookup of it fails.
std::string hostPath(const std::string& path);

// Whether a path, through the drive map, names a regular file (links
// followed) that this process may execute.
bool isExecutableFile(const std::string& path);

// The host path of the program a name without a directory stands for when a
// session starts it: the first executable regular file of that name in the
// absolute directories of PATH (never the current directory). nullopt when
// no directory holds one, or when the name has a directory or a drive.
std::optional<std::string> findOnSearchPath(const std::string& name);

// The host path of a program that comes with the running one, named without
// a directory: beside the running executable first, then on PATH, never in
// the current directory (as DosExecPgm finds a program). nullopt: not found.
std::optional<std::string> findProgram(const std::string& name);
} // namespace pm::dos

namespace pm::dos {
// How replaceFileAtomically ended.
enum class ReplaceResult {
    Replaced,     // the file now holds exactly the new bytes
    CreateFailed, // no new file could be made beside the old one; nothing changed
    WriteFailed,  // writing, syncing or renaming failed; the old file is untouched
    NotRegular,   // the path names a FIFO, device or socket; nothing changed
};
// Replaces the file at `path` (a host path) with `size` bytes: they are written
// to a new file in the same directory, synced, and renamed over the old file
// only when every byte is on disk. Whatever happens, the old content is either
// wholly kept or wholly replaced. A new file is readable and writable under the
// process's umask; an existing file keeps its permission bits.
//
// A symbolic link is followed to the file it names, which is replaced in its
// own folder; the link stays. Anything but a regular file is left alone. A
// file size limit is an ordinary write failure, never a signal. Temporary
// files of this naming left in that folder by processes that no longer run
// are removed first.
ReplaceResult replaceFileAtomically(const std::string& path, const void* data, std::size_t size);

// What a file held when it was read, so that a later save can tell whether
// another program has changed it since: its size, modification time and a
// hash of the bytes read.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t mtimeSeconds = 0;
    std::int64_t mtimeNanoseconds = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileStamp&) const = default;
};

// How readRegularFile ended.
enum class ReadResult {
    Read,       // `content` holds the file's first bytes, up to the limit
    Missing,    // no such file (or a link to none)
    CannotOpen, // it exists but could not be opened
    NotRegular, // a FIFO, device or socket: never read, never waited on
    Failed,     // a read failed (a folder, say); `content` holds the bytes read before it
};
// Reads at most `limit` bytes of the file at `path` (a host path). It is
// opened so that it cannot block, and read only when it is a regular file.
// `stamp` describes the file as found (exists is false when it is missing).
ReadResult readRegularFile(const std::string& path, std::size_t limit,
                           std::vector<unsigned char>& content, FileStamp& stamp);
// The stamp the file at `path` has now, taken as readRegularFile takes it.
FileStamp stampOf(const std::string& path, std::size_t limit);

// Test hook: called with each step a replace reaches (1: the new file exists,
// 2: every byte is written, 3: it is synced, 4: it is renamed over the old).
// A test can end the process at a chosen step. Null removes the hook.
using ReplaceStepHook = void (*)(int step);
void setReplaceStepHook(ReplaceStepHook hook);
} // namespace pm::dos
