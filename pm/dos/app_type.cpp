// DosQueryAppType: finds the program file (the ".EXE" the caller left off is
// supplied, in whichever letter case the file has it) and reads the kind of
// program from its own header.
#include "exe_image.h"

#include "pm/dos.h"

#include <sys/stat.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The names to try, in order: the name with ".EXE", ".exe", then the other
// letter cases of the extension, and last the name itself (Linux programs
// have no extension).
std::vector<std::string> candidates(const std::string& host) {
    std::vector<std::string> names{host + ".EXE", host + ".exe"};
    for (unsigned mask = 1; mask < 7; ++mask) {
        std::string ext = ".exe";
        for (unsigned bit = 0; bit < 3; ++bit) {
            if ((mask & (1U << bit)) != 0) {
                ext[1 + bit] = static_cast<char>(ext[1 + bit] - 'a' + 'A');
            }
        }
        names.push_back(host + ext);
    }
    names.push_back(host);
    return names;
}

std::optional<ULONG> headerType(const pm::dos::ExeImage& image) {
    unsigned char magic[2];
    if (!image.read(0, magic, sizeof magic)) {
        return std::nullopt;
    }
    if (magic[0] == 0x7F) {
        return pm::dos::elfAppType(image);
    }
    if (magic[0] == '#' && magic[1] == '!') {
        return pm::dos::scriptAppType(image);
    }
    return pm::dos::mzAppType(image);
}

} // namespace

APIRET DosQueryAppType(PCSZ pszName, ULONG* pFlags) {
    if (pszName == nullptr || pFlags == nullptr || *pszName == '\0') {
        return ERROR_INVALID_PARAMETER;
    }
    const std::string host = pm::dos::hostPath(pszName);
    if (host.empty()) {
        return ERROR_PATH_NOT_FOUND;
    }
    // The first name that is a regular file is the program; a directory that
    // happens to carry the name is passed over.
    for (const std::string& name : candidates(host)) {
        struct stat st {};
        if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
        }
        const pm::dos::ExeImage image(fd, static_cast<std::uint64_t>(st.st_size));
        const std::optional<ULONG> type = headerType(image);
        if (!type) {
            return ERROR_BAD_EXE_FORMAT;
        }
        *pFlags = *type;
        return NO_ERROR;
    }
    return ERROR_FILE_NOT_FOUND;
}
