/*
 * Settles the category in a fixed order: no program first, then the extension, then the type word
 * fetched through the caller's appType. The first match returns, so appType is never called for
 * CMD, BAT or COM names. queryAppType is the lookup backed by DosQueryAppType.
 */
#include "shell/session_category.h"

#include "pm/dos.h"

#include <algorithm>
#include <cctype>

namespace pm::shell {

namespace {

std::string upperExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto separator = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder: in /a.b/run the dot is at 2 and the
    // separator at 4, so the result is empty.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
        return {};
    }
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

} // namespace

PROGCATEGORY defaultCategory(const std::optional<std::string>& program,
                             const AppTypeQuery& appType) {
    if (!program) {
        return PROG_WINDOWABLEVIO;
    }
    const std::string ext = upperExtension(*program);
    if (ext == "CMD") {
        return PROG_WINDOWABLEVIO;
    }
    if (ext == "BAT" || ext == "COM") {
        return PROG_WINDOWEDVDM;
    }
    const std::optional<ULONG> type = appType(*program);
    if (!type) {
        return PROG_PM;
    }
    // Tested before the DOS bit, so a word carrying both becomes a WIN-OS/2 session.
    if (*type & (FAPPTYP_WINDOWSREAL | FAPPTYP_WINDOWSPROT | FAPPTYP_WINDOWSPROT31)) {
        return PROG_31_ENHSEAMLESSVDM;
    }
    if (*type & FAPPTYP_DOS) {
        return PROG_WINDOWEDVDM;
    }
    // The low three bits are compared as one value, not bit by bit.
    switch (*type & 0x7) {
    case FAPPTYP_WINDOWAPI:
        return PROG_PM;
    case FAPPTYP_NOTWINDOWCOMPAT:
        return PROG_FULLSCREEN;
    default:
        return PROG_WINDOWABLEVIO;
    }
}

std::optional<ULONG> queryAppType(const std::string& program) {
    ULONG flags = 0;
    if (DosQueryAppType(program.c_str(), &flags) != NO_ERROR) {
        return std::nullopt;
    }
    return flags;
}

} // namespace pm::shell
