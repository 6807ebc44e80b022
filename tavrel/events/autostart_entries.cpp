/*
 * Works out which launchers the desktop session starts at login. CollectAutostartEntries goes
 * through the folders, the user's own before the system ones, and the first folder that has a file
 * name decides about that name. Starts applies the desktop's rules to the parsed keys, and a file
 * that passes becomes an AUTOSTARTENTRY. The environment and the folders are read afresh on each
 * call, and nothing is kept between calls.
 */
#include "events/autostart_entries.h"

#include "events/desktop_launcher.h"

#include "pm/dos.h"
#include "pm/folders.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// An unset variable and an empty one both come back as an empty string, so callers test for one
// case.
std::string Variable(const char* name) {
    PCSZ value = nullptr;
    return DosScanEnv(name, &value) == NO_ERROR ? std::string(value) : std::string();
}

std::string WithoutTrailingSlashes(std::string path) {
    // The size test keeps the root folder "/" from being emptied; "/etc/xdg//" becomes "/etc/xdg".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// A list of the desktop's kind: "a;b;c" or "a:b:c", empty parts dropped.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    // The separator added at the end closes the last part, so "a;b" needs no step after the loop.
    // An empty text gives an empty list.
    for (const char c : text + separator) {
        if (c == separator) {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

bool Shares(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (const std::string& x : a) {
        for (const std::string& y : b) {
            if (x == y) {
                return true;
            }
        }
    }
    return false;
}

// Tavrel's own entry runs the STARTUP list; importing it would start the
// list from inside itself.
bool IsTavrelEntry(const std::string& fileName, const LAUNCHERKEYS& keys) {
    if (fileName == LOGIN_ENTRY_NAME) {
        return true;
    }
    const std::string exec = LauncherKey(keys, "Exec").value_or("");
    // Without a blank, find gives npos and substr keeps the whole line. Without a slash, rfind
    // gives npos and adding 1 wraps to 0, so a bare name stays whole. "/usr/bin/tavrel x" comes
    // down to "tavrel".
    const std::string program = exec.substr(0, exec.find(' '));
    const std::string base = program.substr(program.rfind('/') + 1);
    return base == "tavrel" || base == "\"tavrel\"";
}

// Whether the desktop starts the entry `path` (found under `fileName`).
bool Starts(const std::string& fileName, const LAUNCHERKEYS& keys, bool userFile,
            const std::vector<std::string>& desktops) {
    // Missing keys count in the entry's favour: no Type is read as Application, no Hidden as
    // false, no enabled key as true.
    if (LauncherKey(keys, "Type").value_or("Application") != "Application" ||
        LauncherFlag(keys, "Hidden") ||
        LauncherKey(keys, "X-GNOME-Autostart-enabled").value_or("true") == "false") {
        return false;
    }
    // The key's presence matters, not just its value: an empty OnlyShowIn shares no desktop and
    // rules the entry out, while an empty NotShowIn below rules out nothing.
    if (const auto only = LauncherKey(keys, "OnlyShowIn");
        only && !Shares(Split(*only, ';'), desktops)) {
        return false;
    }
    if (const auto notIn = LauncherKey(keys, "NotShowIn");
        notIn && Shares(Split(*notIn, ';'), desktops)) {
        return false;
    }
    if (!LauncherProgramInstalled(keys) || IsTavrelEntry(fileName, keys)) {
        return false;
    }
    // The session's own parts: they start in a phase of the session's
    // start, or are kept out of the user's sight by the system.
    if (LauncherKey(keys, "X-GNOME-Autostart-Phase") ||
        LauncherKey(keys, "X-KDE-autostart-phase") ||
        (!userFile && LauncherFlag(keys, "NoDisplay"))) {
        return false;
    }
    return LauncherKey(keys, "Exec").has_value();
}

ULONG DelayOf(const LAUNCHERKEYS& keys) {
    const std::string text = LauncherKey(keys, "X-GNOME-Autostart-Delay").value_or("");
    char* end = nullptr;
    const long seconds = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "5" gives 5, but "5s" stops at the s and gives 0, as does
    // "-3". An empty text needs its own test, since its end is already '\0'.
    if (text.empty() || *end != '\0' || seconds < 0) {
        return 0;
    }
    // "5000" gives 999, and so does a number too big for a long, which strtol turns into the
    // largest long.
    return static_cast<ULONG>(seconds > 999 ? 999 : seconds);
}

} // namespace

std::string UserAutostartFolder() {
    std::string base = Variable("XDG_CONFIG_HOME");
    if (base.empty() || base.front() != '/') {
        const std::string home = Variable("HOME");
        if (home.empty() || home.front() != '/') {
            return {};
        }
        base = WithoutTrailingSlashes(home) + "/.config";
    }
    return WithoutTrailingSlashes(base) + "/autostart";
}

std::vector<std::string> SystemAutostartFolders() {
    std::vector<std::string> folders;
    std::vector<std::string> bases = Split(Variable("XDG_CONFIG_DIRS"), ':');
    // The default stands in for an empty list only. A list of nothing but relative folders is not
    // replaced, and the loop below then returns no folder.
    if (bases.empty()) {
        bases.emplace_back("/etc/xdg");
    }
    for (const std::string& base : bases) {
        if (base.front() == '/') {
            folders.push_back(WithoutTrailingSlashes(base) + "/autostart");
        }
    }
    return folders;
}

std::vector<AUTOSTARTENTRY> CollectAutostartEntries() {
    std::vector<std::pair<std::string, bool>> folders; // folder, the user's own
    // The user's folder must go in first, as the order of this list decides who wins a name. The
    // flag travels on to Starts and into UserFile.
    if (const std::string user = UserAutostartFolder(); !user.empty()) {
        folders.emplace_back(user, true);
    }
    for (const std::string& folder : SystemAutostartFolders()) {
        folders.emplace_back(folder, false);
    }
    // With the variable unset this list is empty: entries with OnlyShowIn are then left out, and
    // NotShowIn excludes none.
    const std::vector<std::string> desktops = Split(Variable("XDG_CURRENT_DESKTOP"), ':');

    std::set<std::string> decided;
    std::vector<AUTOSTARTENTRY> entries;
    for (const auto& [folder, userFolder] : folders) {
        for (const std::string& fileName : pm::dos::filesInFolder(folder)) {
            // The name is taken before the file is read, so a user's file that is unreadable or
            // says Hidden=true still suppresses the system entry of that name.
            if (!IsDesktopLauncher(fileName.c_str()) || !decided.insert(fileName).second) {
                continue; // a folder before this one has the say on that name
            }
            const std::string path = folder + "/" + fileName;
            const auto keys = ReadLauncherKeys(path.c_str());
            if (!keys || !Starts(fileName, *keys, userFolder, desktops)) {
                continue;
            }
            AUTOSTARTENTRY entry;
            entry.FileName = fileName;
            entry.Path = path;
            entry.UserFile = userFolder ? TRUE : FALSE;
            entry.Name = LauncherKey(*keys, "Name").value_or("");
            if (entry.Name.empty()) {
                // 8 is the length of ".desktop", and IsDesktopLauncher has made sure the name is
                // longer: "foo.desktop" gives "foo".
                entry.Name = fileName.substr(0, fileName.size() - 8);
            }
            entry.Delay = DelayOf(*keys);
            entries.push_back(entry);
        }
    }
    // No two entries share a file name, so the order has no ties and does not depend on the folder
    // an entry came from.
    std::sort(entries.begin(), entries.end(), [](const AUTOSTARTENTRY& a, const AUTOSTARTENTRY& b) {
        return a.FileName < b.FileName;
    });
    return entries;
}
