// The records side of the run log: ends of started programs, texts, the
// state folder and its files.
#include "pm/run_log.h"

#include "pm/program.h"
#include "pm/shell.h"
#include "shell/journal.h"
#include "shell/start_record.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pm {

namespace {

// A path as one file name, in the manner of systemd-escape --path: the
// slashes become '-', and '-', '\' and bytes that are not printable become
// \xNN, so that two folders never share a name.
std::string escapedPath(const std::string& path) {
    // Trailing slashes go first, so "/srv/data/" and "/srv/data" give the same name.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    // The root has no characters left to escape; it gets "-" so that the name is not empty.
    if (trimmed == "/" || trimmed.empty()) {
        return "-";
    }
    std::string out;
    // The first slash is skipped and the others become '-': "/home/me/my-app" gives
    // "home-me-my\x2dapp", where the real '-' stays distinct from a slash.
    for (std::size_t i = trimmed.front() == '/' ? 1 : 0; i < trimmed.size(); ++i) {
        const auto c = static_cast<unsigned char>(trimmed[i]);
        // Only a dot at the very start of the result is escaped, so the name is neither hidden nor
        // "." or "..": "/.cache/x" gives "\x2ecache-x", but "/a/.b" gives "a-.b".
        const bool leadingDot = out.empty() && c == '.';
        if (c == '/') {
            out += '-';
        } else if (c == '-' || c == '\\' || c < ' ' || c == 0x7F || leadingDot) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Makes the parents from the top down, then the folder itself; for "/a/b" that is "/a" and "/a/b".
// Results of mkdir are ignored, since most parents usually exist already; a real failure shows
// when a file in the folder is opened.
void makeFolders(const std::string& folder) {
    for (auto slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    ::mkdir(folder.c_str(), 0700);
}

// A write may take only part of the text, so the loop goes on from what was done; a signal before
// any byte was written just repeats the call. After false, part of the text may already be in the
// file.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string currentFolder() {
    std::string dir(4096, '\0');
    // A path that does not fit into the buffer with its NUL fails too, and gives the empty string.
    if (::getcwd(dir.data(), dir.size()) == nullptr) {
        return {};
    }
    dir.resize(dir.find('\0'));
    return dir;
}

std::optional<StartedProgram> startedProgram(HAPP happ) {
    const shell::StartRecord* record = shell::startRecord(happ);
    if (record == nullptr) {
        return std::nullopt;
    }
    return StartedProgram{record->output, record->end};
}

std::string startErrorText(ERRORID error) {
    switch (error) {
    case STARTERR_FILE_NOT_FOUND:
        return "the program file was not found";
    case STARTERR_PATH_NOT_FOUND:
        return "a folder of its path, or its working folder, was not found";
    case STARTERR_ACCESS_DENIED:
        return "access denied";
    case STARTERR_NOT_ENOUGH_MEMORY:
        return "not enough memory or system resources";
    case STARTERR_INVALID_DRIVE:
        return "its drive letter has no folder";
    case STARTERR_FILE_BUSY:
        return "the program file is busy";
    case STARTERR_INVALID_PARAMETER:
        return "invalid parameter";
    case STARTERR_BAD_EXE_FORMAT:
        return "not a program this system can run";
    case STARTERR_NAME_TOO_LONG:
        return "a name is too long";
    case STARTERR_UNBALANCED_QUOTE:
        return "its parameters have an unbalanced quote";
    case STARTERR_SESSION_PROGRAM:
        return "the program that runs its session could not be started";
    case STARTERR_SESSION_PARAMETERS:
        return "its parameters cannot be passed to its session";
    case STARTERR_SESSION_PATH:
        return "its path cannot be passed to its session";
    default:
        return "general failure";
    }
}

// This clock can be set back or forward while the program runs, so the difference of two values is
// not a reliable duration.
long long wallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string localTimeText(long long ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[64];
    // strftime knows no milliseconds; n is the length it wrote, and the fraction is put right
    // behind it. For 1500 ms the time is that of second 1, followed by ".500".
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03lld", ms % 1000);
    return text;
}

// The folder depends on the program's name and the current folder: with HOME "/home/me", no
// XDG_STATE_HOME, the name "demo" and the current folder "/srv/data", it is
// "/home/me/.local/state/demo/srv-data". After a change of folder the same call gives another
// result. It is empty when no absolute base or no current folder is found; with make set, a path
// comes back even if the folder could not be made.
std::string runLogFolder(bool make) {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') {
            return {};
        }
        base = std::string(home) + "/.local/state";
    }
    const std::string here = currentFolder();
    const std::string name = programName().empty() ? "pm" : programName();
    if (here.empty()) {
        return {};
    }
    std::string folder = base + "/" + name + "/" + escapedPath(here);
    if (make) {
        makeFolders(folder);
    }
    return folder;
}

// Writes a hidden temporary file beside the target and renames it over the target, so a reader
// finds the old text or the new one, not a part. Both must be in one folder, because rename does
// not work across file systems.
bool writeRecordFile(const std::string& path, const std::string& text, bool durable) {
    const auto slash = path.find_last_of('/');
    // "/s/run.log" in process 42 becomes "/s/.run.log.new-42". Without a slash, npos + 1 wraps to
    // 0, so the folder part is empty and the whole path is the file name.
    const std::string temp = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".new-" +
                             std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = writeAll(fd, text) && (!durable || ::fsync(fd) == 0);
    // close stands first so that it runs even when writing failed; its own error counts as a
    // failure too.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new name is an entry of the folder, which needs its own fsync to survive a power loss.
    // The outcome is not reported, as the file is already in place.
    if (durable) {
        const int dir = ::open(slash == std::string::npos ? "." : path.substr(0, slash + 1).c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

bool appendRecordFile(const std::string& path, const std::string& text, bool durable) {
    // Without O_CREAT a missing file is a failure, so the record has to be written once with
    // writeRecordFile first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, text) && (!durable || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

// An empty prefix matches every file. Subfolders stay, since unlinkat without flags does not
// remove them, and so do the temporary files of writeRecordFile unless the prefix begins with
// their dot.
void removeFiles(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with(prefix) && name != "." && name != "..") {
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
        }
    }
    ::closedir(dir);
}

bool journalSend(const std::string& message,
                 const std::vector<std::pair<std::string, std::string>>& fields) {
    // The check comes first because libsystemd reports success when the journal's socket is
    // missing, and the entry would seem to have been sent.
    return journalAvailable() && shell::sendJournalEntry(message, fields);
}

std::vector<std::string> lastOutputLines(const OutputDestination& output, std::size_t count) {
    if (output.kind == OutputDestination::Kind::Journal) {
        return shell::journalTail(output.name, output.streamPid, count);
    }
    std::vector<std::string> lines;
    if (output.kind != OutputDestination::Kind::File || count == 0) {
        return lines;
    }
    std::ifstream in(output.name, std::ios::binary);
    if (!in) {
        return lines;
    }
    // Only the end is read: a program may have written a great deal.
    constexpr std::streamoff tailBytes = 64 * 1024;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // A file of 100000 bytes is read from 34464 on, a file of up to 65536 from its start.
    const std::streamoff from = size > tailBytes ? size - tailBytes : 0;
    in.seekg(from);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        lines.push_back(line);
    }
    // With long lines, fewer than count may come back although the file holds more.
    if (from > 0 && !lines.empty()) {
        lines.erase(lines.begin()); // it began before the part read
    }
    if (lines.size() > count) {
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    }
    return lines;
}

} // namespace pm
