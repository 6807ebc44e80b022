// Whether a file can be an event's program: by its name alone
// (ValidProgramName), and against the file system (ValidateFile).
//
// Program files are EXE, COM, CMD and BAT files by their extension. Programs
// of this system carry no extension, so a name without one passes the name
// check too, and where the file itself is looked at, any regular file the
// user may execute is a program, typed by its own header (an ELF program or a
// "#!" script). A name without a directory is looked for on PATH, where a
// session start finds it.
#include "events/desktop_launcher.h"
#include "events/event_data.h"

#include "pm/dos.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t MAX_PATH_CHARS = sizeof(EVENTDATA::PathAndFile) - 1;

bool IsWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The extension of a name: split at every "." with empty parts skipped, it is
// the second part, whatever follows it. So "PROG.EXE.BAK" has EXE, and
// "C:\TOOLS.OLD\PROG.EXE" has "OLD\PROG". `dot` is the "." in front of it.
struct Extension {
    std::string_view text;
    std::size_t dot = std::string_view::npos;
    int parts = 0; // 1: a name with no extension; 0: no name at all
};

Extension ExtensionOf(std::string_view name) {
    int part = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        if (name[i] == '.') {
            ++i;
            continue;
        }
        std::size_t end = name.find('.', i);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (++part == 2) {
            return {name.substr(i, end - i), i - 1, part};
        }
        i = end;
    }
    return {{}, std::string_view::npos, part};
}

bool IsProgramExtension(std::string_view ext) {
    return IsWord(ext, "EXE") || IsWord(ext, "COM") || IsWord(ext, "CMD") || IsWord(ext, "BAT");
}

bool HasDirectory(std::string_view path) {
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive || path.find_first_of("/\\") != std::string_view::npos;
}

// The session type a program of this application type starts in; false for
// the types that are not started (libraries, drivers, text programs that need
// a full screen, older Windows programs, ...).
bool ProgCatOfAppType(ULONG type, ULONG& progCat) {
    switch (type) {
    case 0:     // not specified
    case 2:     // 16-bit text, can run in a window
    case 16386: // 32-bit text, can run in a window
        progCat = 1;
        return true;
    case 3:     // 16-bit Presentation Manager
    case 16387: // 32-bit Presentation Manager
        progCat = 3;
        return true;
    case 32:    // DOS
    case 16416: // DOS with the 32-bit flag
        progCat = 4;
        return true;
    case 4096: // Windows 3.1 protected mode
        progCat = 19;
        return true;
    default:
        return false;
    }
}

bool SameAsCurrentPath(PCSZ path) {
    const CHAR* current = CurEventData.PathAndFile;
    const void* end = std::memchr(current, 0, sizeof CurEventData.PathAndFile);
    std::size_t length = end == nullptr
                             ? sizeof CurEventData.PathAndFile
                             : static_cast<std::size_t>(static_cast<const CHAR*>(end) - current);
    return std::string_view(path) == std::string_view(current, length);
}

bool FileExists(PCSZ path) {
    HDIR dir = HDIR_SYSTEM;
    FILEFINDBUF3 found{};
    ULONG count = 1;
    if (DosFindFirst(path, &dir, FILE_NORMAL, &found, sizeof found, &count, FIL_STANDARD) !=
        NO_ERROR) {
        return false;
    }
    DosFindClose(dir);
    return count >= 1;
}

SHORT Accept(PCSZ path, ULONG progCat, ULONG detectedType) {
    CurEventData.ProgCat = progCat;
    CurEventData.DetectedProgType = detectedType;
    CurEventData.StartMin = 0;
    CurEventData.CloseOnExit = 0;
    std::memset(CurEventData.PathAndFile, 0, sizeof CurEventData.PathAndFile);
    std::memcpy(CurEventData.PathAndFile, path, std::strlen(path));
    return 0;
}

// A file with no program extension: a program of this system when the user
// may execute it and its header says what it is. A name without a directory
// is the one on PATH that a start would run.
SHORT ValidateHostProgram(PCSZ path) {
    std::string file;
    if (HasDirectory(path)) {
        if (!FileExists(path)) {
            return -1;
        }
        file = path;
    } else if (auto found = pm::dos::findOnSearchPath(path)) {
        file = *found;
    } else {
        return -1;
    }
    if (!pm::dos::isExecutableFile(file)) {
        return -4;
    }
    ULONG type = 0;
    if (DosQueryAppType(file.c_str(), &type) != NO_ERROR) {
        return -2;
    }
    ULONG progCat = 0;
    if (!ProgCatOfAppType(type, progCat)) {
        return -3;
    }
    return Accept(path, progCat, type);
}

// A desktop launcher stands for the program it starts, read afresh at each
// start; its Terminal key decides between a text session in a terminal and
// a program of the desktop.
SHORT ValidateLauncher(PCSZ path) {
    if (!FileExists(path)) {
        return -1;
    }
    LAUNCHERSTART start;
    if (!ReadLauncherStart(path, &start, nullptr)) {
        return -4;
    }
    return start.Terminal ? Accept(path, 1, 16386) : Accept(path, 3, 16387);
}

} // namespace

BOOL ValidProgramName(PCSZ ProgName) {
    if (ProgName == nullptr) {
        return FALSE;
    }
    const Extension ext = ExtensionOf(ProgName);
    return IsProgramExtension(ext.text) || ext.parts == 1 ? TRUE : FALSE;
}

BOOL HasProgramExtension(PCSZ ProgName) {
    if (ProgName == nullptr) {
        return FALSE;
    }
    return IsProgramExtension(ExtensionOf(ProgName).text) ? TRUE : FALSE;
}

SHORT ValidateFile(PCSZ FileBuffer) {
    if (FileBuffer == nullptr) {
        return -1;
    }
    // A path confirmed unchanged keeps the session choices made for it, even
    // if the file has gone in the meantime.
    if (SameAsCurrentPath(FileBuffer)) {
        return 0;
    }
    if (std::strcmp(FileBuffer, "*") == 0) {
        return Accept("*", 1, PROGTYPE_COMMAND_PROCESSOR);
    }
    // The path field holds 99 characters; a longer path could never be
    // stored, so it is refused like a missing file.
    std::string_view path(FileBuffer);
    if (path.size() > MAX_PATH_CHARS) {
        return -1;
    }
    if (IsDesktopLauncher(FileBuffer)) {
        return ValidateLauncher(FileBuffer);
    }
    Extension ext = ExtensionOf(path);
    if (!IsProgramExtension(ext.text)) {
        return ValidateHostProgram(FileBuffer);
    }
    if (!FileExists(FileBuffer)) {
        return -1;
    }
    if (IsWord(ext.text, "EXE")) {
        // The type query supplies ".EXE" itself, so the program is named
        // without everything from the "." in front of the extension.
        std::string program(path.substr(0, ext.dot));
        ULONG type = 0;
        if (DosQueryAppType(program.c_str(), &type) != NO_ERROR) {
            return -2;
        }
        ULONG progCat = 0;
        if (!ProgCatOfAppType(type, progCat)) {
            return -3;
        }
        return Accept(FileBuffer, progCat, type);
    }
    if (IsWord(ext.text, "CMD")) {
        return Accept(FileBuffer, 1, 2);
    }
    return Accept(FileBuffer, 4, 32); // BAT or COM
}
