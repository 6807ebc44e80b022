/*
 * Hides autostart entries from the desktop and gives them back. HideAutostartEntry puts a mark
 * into the files it writes, and AutostartEntriesHidden and RestoreAutostartEntries go by that mark
 * alone, so there is no separate list to keep in step. A user's file is rewritten by HiddenText
 * once its bytes are stored in HiddenOriginalsFolder; a system entry gets a small covering file
 * and needs nothing stored.
 */
#include "events/autostart_hiding.h"

#include "events/desktop_launcher.h"

#include "pm/dos.h"
#include "pm/folders.h"

#include <optional>

namespace {

constexpr char Imported[] = "imported";
constexpr char Override[] = "override";
constexpr char GroupHeader[] = "[Desktop Entry]";

// WithoutHiddenLines searches for exactly this text. If its wording or order changes, files hidden
// with the former text no longer match there.
std::string HiddenLines() {
    return std::string("Hidden=true\n") + HIDDEN_MARK_KEY + "=" + Imported + "\n";
}

bool Write(const std::string& path, const std::string& bytes) {
    return pm::dos::replaceFileAtomically(path, bytes.data(), bytes.size()) ==
           pm::dos::ReplaceResult::Replaced;
}

// "Hidden = true" gives "Hidden", while a localised key keeps its bracket and stays different. A
// line without '=' gives an empty key, which matches nothing.
std::string KeyOfLine(const std::string& line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return {};
    }
    std::string key = line.substr(0, eq);
    while (!key.empty() && key.back() == ' ') {
        key.pop_back();
    }
    return key;
}

// The lines of a file, each with its own line end.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // The end moves past the '\n', so joining the lines gives back the same bytes: "a\nb"
        // splits into "a\n" and "b", the last one without a line end.
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string Trimmed(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

// The file with the hiding keys first in its entry group, and the entry's
// own Hidden keys left out, so that no desktop reads two of them.
std::optional<std::string> HiddenText(const std::string& bytes) {
    std::string out;
    bool inGroup = false;
    bool inserted = false;
    for (const std::string& line : Lines(bytes)) {
        const std::string text = Trimmed(line);
        if (!text.empty() && text.front() == '[') {
            // Once the lines are inserted, a later header always sets this to false, so the groups
            // after the entry group are copied unchanged, their Hidden keys included.
            inGroup = !inserted && text == GroupHeader;
            out += line;
            if (inGroup) {
                // A header that is the file's last line may have no line end; the first hiding key
                // would then be glued to it.
                if (line.back() != '\n') {
                    out += '\n';
                }
                out += HiddenLines();
                inserted = true;
            }
            continue;
        }
        if (inGroup && KeyOfLine(text) == "Hidden") {
            continue;
        }
        out += line;
    }
    // Without an entry group there is no place for the keys. The caller gives up before it has
    // written anything.
    if (!inserted) {
        return std::nullopt;
    }
    return out;
}

// A hidden file whose original was lost: the lines Tavrel put in are taken out.
std::string WithoutHiddenLines(const std::string& bytes) {
    std::string out = bytes;
    const std::string lines = HiddenLines();
    // Hidden keys of the user's that HiddenText left out are not in these bytes and do not come
    // back this way.
    if (const std::size_t at = out.find(lines); at != std::string::npos) {
        out.erase(at, lines.size());
    }
    return out;
}

// An unreadable file and one without the key both give an empty mark, which equals neither value,
// so such a file is not taken for one of Tavrel's.
std::string MarkOf(const std::string& path) {
    const auto keys = ReadLauncherKeys(path.c_str());
    return keys ? LauncherKey(*keys, HIDDEN_MARK_KEY).value_or("") : std::string();
}

} // namespace

std::string HiddenOriginalsFolder() {
    const std::string user = UserAutostartFolder();
    return user.empty() ? user : user + "/.tavrel-hidden";
}

BOOL HideAutostartEntry(const AUTOSTARTENTRY& entry) {
    const std::string user = UserAutostartFolder();
    if (user.empty() || !pm::dos::makeFolders(user)) {
        return FALSE;
    }
    // The covering file works because the user's folder decides a name first. The system file
    // itself is not touched, so removing the cover is enough to undo this.
    if (!entry.UserFile) {
        const std::string text = std::string(GroupHeader) +
                                 "\nType=Application\nName=" + entry.Name + "\nHidden=true\n" +
                                 HIDDEN_MARK_KEY + "=" + Override + "\n";
        return Write(user + "/" + entry.FileName, text) ? TRUE : FALSE;
    }
    // Hiding a second time would store the already hidden text over the kept original, and the
    // user's own bytes would be lost.
    if (MarkOf(entry.Path) == Imported) {
        return TRUE;
    }
    const auto bytes = pm::dos::readWholeFile(entry.Path);
    if (!bytes) {
        return FALSE;
    }
    const auto hidden = HiddenText(*bytes);
    const std::string originals = HiddenOriginalsFolder();
    // The order matters: the original is stored before the entry is changed. If storing fails, the
    // user's file has not been touched.
    if (!hidden || !pm::dos::makeFolders(originals) ||
        !Write(originals + "/" + entry.FileName, *bytes)) {
        return FALSE;
    }
    return Write(entry.Path, *hidden) ? TRUE : FALSE;
}

BOOL AutostartEntriesHidden() {
    const std::string user = UserAutostartFolder();
    for (const std::string& name : pm::dos::filesInFolder(user)) {
        const std::string mark = MarkOf(user + "/" + name);
        if (IsDesktopLauncher(name.c_str()) && (mark == Imported || mark == Override)) {
            return TRUE;
        }
    }
    return FALSE;
}

RESTOREDENTRIES RestoreAutostartEntries() {
    RESTOREDENTRIES result;
    const std::string user = UserAutostartFolder();
    const std::string originals = HiddenOriginalsFolder();
    for (const std::string& name : pm::dos::filesInFolder(user)) {
        if (!IsDesktopLauncher(name.c_str())) {
            continue;
        }
        const std::string path = user + "/" + name;
        const std::string mark = MarkOf(path);
        bool done = false;
        // The covering file holds nothing of the user's, so it is deleted and the system entry
        // decides again.
        if (mark == Override) {
            done = pm::dos::removeFile(path);
        } else if (mark == Imported) {
            const std::string kept = originals + "/" + name;
            if (const auto original = pm::dos::readWholeFile(kept)) {
                // The copy is removed after the write has succeeded; the other way round, a failed
                // write would lose the only original.
                done = Write(path, *original) && pm::dos::removeFile(kept);
            } else if (const auto bytes = pm::dos::readWholeFile(path)) {
                done = Write(path, WithoutHiddenLines(*bytes));
            }
        } else {
            // Files without a known mark appear in neither list. A marked file that cannot be read
            // back leaves `done` false and is listed as failed.
            continue;
        }
        (done ? result.Restored : result.Failed).push_back(name);
    }
    return result;
}
