/*
 * Switches the start at login on and off by writing or deleting one desktop entry; the file itself
 * is the setting, and nothing is remembered in memory. An empty path from LoginEntryPath means the
 * folder is unknown: the query then answers FALSE and removal TRUE.
 */
#include "events/login_entry.h"

#include "events/autostart_entries.h"
#include "events/desktop_launcher.h"

#include "pm/dos.h"
#include "pm/folders.h"

namespace {

// A program path as one word of Exec: plain when it has nothing a desktop
// would read otherwise, else in double quotes with \" \` \$ \\ inside, and
// each backslash doubled once more for the key's own escaping.
std::string ExecWord(const std::string& path) {
    if (path.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._+-") ==
        std::string::npos) {
        return path;
    }
    std::string word = "\"";
    for (const char c : path) {
        if (c == '\\') {
            // The literal is four backslashes: one in the path is doubled for the quotes and
            // doubled again for the key.
            word += "\\\\\\\\";
            continue;
        }
        if (c == '"' || c == '`' || c == '$') {
            // Two backslashes go in front, so $ becomes \\$ in the file; reading the key leaves
            // \$, which the quotes turn back into $.
            word += "\\\\";
        }
        if (c == '%') {
            // Exec treats a single % as the start of a field code, so 50% is written as 50%%.
            word += '%';
        }
        word += c;
    }
    return word + "\"";
}

} // namespace

std::string LoginEntryPath() {
    const std::string folder = UserAutostartFolder();
    return folder.empty() ? folder : folder + "/" + LOGIN_ENTRY_NAME;
}

BOOL LoginEntryEnabled() {
    const std::string path = LoginEntryPath();
    if (path.empty()) {
        return FALSE;
    }
    const auto keys = ReadLauncherKeys(path.c_str());
    // A missing X-GNOME-Autostart-enabled key counts as true; just the exact value false disables
    // the entry.
    if (!keys || LauncherFlag(*keys, "Hidden") ||
        LauncherKey(*keys, "X-GNOME-Autostart-enabled").value_or("true") == "false") {
        return FALSE;
    }
    return TRUE;
}

std::string LoginEntryText(const std::string& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tavrel STARTUP list\n"
           "Comment=Start the programs of the Tavrel STARTUP list in order\n"
           "Exec=" +
           ExecWord(program) +
           " --user-data -STARTUP\n"
           "Icon=org.tavrel.Tavrel\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-enabled=true\n";
}

BOOL WriteLoginEntry() {
    const std::string folder = UserAutostartFolder();
    const std::string program = pm::dos::runningProgramPath();
    // The folder is created last, so nothing is made on disk when either path is unknown.
    if (folder.empty() || program.empty() || !pm::dos::makeFolders(folder)) {
        return FALSE;
    }
    const std::string text = LoginEntryText(program);
    return pm::dos::replaceFileAtomically(LoginEntryPath(), text.data(), text.size()) ==
                   pm::dos::ReplaceResult::Replaced
               ? TRUE
               : FALSE;
}

BOOL RemoveLoginEntry() {
    const std::string path = LoginEntryPath();
    // The conditional operator binds more loosely than ||, so the whole test before the question
    // mark selects TRUE or FALSE.
    return path.empty() || pm::dos::removeFile(path) ? TRUE : FALSE;
}
