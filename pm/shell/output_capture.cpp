/*
 * Keeps one choice for the whole process of where started programs write, and turns it into a
 * descriptor at each start. setOutputCapture must come before openCapturedOutput, which tries the
 * journal first and the file second, and records in its OutputDestination which one it took.
 * lastOutputLines can later read the output back from that record.
 */
#include "shell/output_capture.h"

#include "shell/journal.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace pm {

namespace {

struct Capture {
    std::string identifier;
    std::string file;
};

std::optional<Capture>& capture() {
    static std::optional<Capture> c;
    return c;
}

// Each folder above `path` that is missing is made, for the user alone.
void makeParents(const std::string& path) {
    for (auto slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
}

int openFresh(const std::string& file) {
    // O_TRUNC drops the output of the start before. O_APPEND sends each write to the current end,
    // so a program still writing from an earlier start leaves no gap after the file is emptied.
    constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(file.c_str(), flags, 0600);
    if (fd < 0 && errno == ENOENT) {
        makeParents(file);
        fd = ::open(file.c_str(), flags, 0600);
    }
    return fd;
}

} // namespace

bool journalAvailable() {
    struct stat st {};
    return ::stat("/run/systemd/journal/socket", &st) == 0 && S_ISSOCK(st.st_mode);
}

void setOutputCapture(const std::string& identifier, const std::string& file) {
    std::string name = identifier;
    // The stream's header is line by line: a name must be one line.
    for (char& c : name) {
        // The cast matters: with a signed char, the bytes of a UTF-8 letter would be negative and
        // turn into spaces.
        if (static_cast<unsigned char>(c) < ' ') {
            c = ' ';
        }
    }
    capture() = Capture{name, file};
}

void clearOutputCapture() {
    capture().reset();
}

namespace shell {

int openCapturedOutput(OutputDestination& where) {
    where = OutputDestination{};
    if (!capture()) {
        return -1;
    }
    if (journalAvailable()) {
        // The stream is opened before the child exists, so the pid recorded with it is ours.
        const int fd = openJournalStream(capture()->identifier);
        if (fd >= 0) {
            where.kind = OutputDestination::Kind::Journal;
            where.name = capture()->identifier;
            where.streamPid = static_cast<int>(::getpid());
            return fd;
        }
    }
    // An empty file name means there is nothing to fall back on without a journal.
    if (capture()->file.empty()) {
        return -1;
    }
    const int fd = openFresh(capture()->file);
    if (fd >= 0) {
        where.kind = OutputDestination::Kind::File;
        where.name = capture()->file;
    }
    return fd;
}

} // namespace shell
} // namespace pm
