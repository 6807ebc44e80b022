/*
 * Talks to the system journal in three independent ways, with no state kept between calls.
 * openJournalStream and sendJournalEntry write; journalTail opens a handle of its own, keeps the
 * entries whose identifier and pid both match, and closes it again. A caller who wants to read a
 * stream back therefore has to remember both values from the time it was opened.
 */
#include "shell/journal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/uio.h>
#include <syslog.h>
#include <systemd/sd-journal.h>
#include <unistd.h>

namespace pm::shell {

int openJournalStream(const std::string& identifier) {
    const int fd = sd_journal_stream_fd(identifier.c_str(), LOG_INFO, 0);
    if (fd < 0) {
        // libsystemd hands back a negative errno value, so it is negated here to keep the usual -1
        // and errno convention.
        errno = -fd;
        return -1;
    }
    // Only the child is to hold it, as its 1 and 2; our own starts of other
    // programs must not keep it open after it has ended.
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

bool sendJournalEntry(const std::string& message,
                      const std::vector<std::pair<std::string, std::string>>& fields) {
    std::vector<std::string> items;
    items.reserve(fields.size() + 1);
    items.push_back("MESSAGE=" + message);
    for (const auto& [name, value] : fields) {
        items.push_back(name + "=" + value);
    }
    // The iovecs point into the strings of items, so items must be complete before this and
    // outlive the send.
    std::vector<iovec> vector;
    vector.reserve(items.size());
    for (std::string& item : items) {
        vector.push_back({item.data(), item.size()});
    }
    return sd_journal_sendv(vector.data(), static_cast<int>(vector.size())) == 0;
}

std::vector<std::string> journalTail(const std::string& identifier, int pid, std::size_t count) {
    std::vector<std::string> lines;
    sd_journal* journal = nullptr;
    if (sd_journal_open(&journal, SD_JOURNAL_LOCAL_ONLY) < 0) {
        return lines;
    }
    const std::string byName = "SYSLOG_IDENTIFIER=" + identifier;
    const std::string byPid = "_PID=" + std::to_string(pid);
    if (sd_journal_add_match(journal, byName.data(), byName.size()) >= 0 &&
        sd_journal_add_match(journal, byPid.data(), byPid.size()) >= 0 &&
        sd_journal_seek_tail(journal) >= 0) {
        // Steps from newest to oldest, hence the reverse below; an entry without a MESSAGE does
        // not count.
        while (lines.size() < count && sd_journal_previous(journal) > 0) {
            const void* data = nullptr;
            std::size_t length = 0;
            if (sd_journal_get_data(journal, "MESSAGE", &data, &length) >= 0) {
                const std::string field(static_cast<const char*>(data), length);
                // The data includes the field name: "MESSAGE=a=b" gives "a=b".
                lines.push_back(field.substr(field.find('=') + 1));
            }
        }
    }
    sd_journal_close(journal);
    std::reverse(lines.begin(), lines.end());
    return lines;
}

} // namespace pm::shell
