/*
 * Reads .desktop launchers and turns them into a program, its parameters, a working directory and
 * a title. ReadEntryGroup parses a file into key and value pairs, and Key looks them up.
 * ReadDesktopLauncher and ReadLauncherStart then check Type, split Exec with ExecWords, settle the
 * first word as a full path and join the other words again with Quoted. The first fills fixed-size
 * fields, while the second also checks TryExec. Both write the caller's record last, so a refusal
 * leaves it unchanged.
 */
#include "events/desktop_launcher.h"

#include "pm/dos.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Values unescape \s, \n, \t, \r and \\; any other backslash stays.
std::string Unescape(const std::string& value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[i + 1];
            const char* from = "sntr\\";
            const char* to = " \n\t\r\\";
            // `from` and `to` run in parallel, so the position of the hit picks the replacement.
            // strchr also finds the closing '\0' of `from`, which the second test keeps out.
            if (const char* hit = std::strchr(from, next); hit != nullptr && next != '\0') {
                out += to[hit - from];
                // Skipping the second character stops it from starting an escape of its own: two
                // backslashes and an n give one backslash and the letter n.
                ++i;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

// The keys of the [Desktop Entry] group, the only group a launcher is read by.
// Localised keys (Name[de]) are passed over: the plain key is the fallback
// every launcher has.
std::optional<std::vector<std::pair<std::string, std::string>>> ReadEntryGroup(PCSZ file) {
    std::FILE* in = std::fopen(file, "rb");
    if (in == nullptr) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> keys;
    std::string line;
    bool inEntry = false;
    bool seenGroup = false;
    // An int, so that EOF stays distinct from the byte 0xFF.
    int c = 0;
    do {
        c = std::fgetc(in);
        // The end of the file is handled like a line end, so a last line without '\n' is still
        // read before the loop stops.
        if (c != '\n' && c != EOF) {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            // The entry group counts only as the first group of the file. Any header sets
            // seenGroup, so one that follows another group, or a second one, is passed over.
            inEntry = !seenGroup && line == "[Desktop Entry]";
            seenGroup = true;
        } else if (inEntry && !line.empty() && line.front() != '#') {
            // The split is at the first '=', so "Exec=env A=b app" keeps "env A=b app" as its
            // value.
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) {
                std::string key = line.substr(0, eq);
                while (!key.empty() && key.back() == ' ') {
                    key.pop_back();
                }
                std::size_t start = eq + 1;
                while (start < line.size() && line[start] == ' ') {
                    ++start;
                }
                // Blanks after the '=' are dropped before unescaping, so a leading blank written
                // as \s survives. Repeated keys are all stored, in file order.
                keys.emplace_back(key, Unescape(line.substr(start)));
            }
        }
        line.clear();
    } while (c != EOF);
    std::fclose(in);
    return keys;
}

std::optional<std::string> Key(const std::vector<std::pair<std::string, std::string>>& keys,
                               const char* name) {
    // The first match wins when a file repeats a key.
    for (const auto& [key, value] : keys) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Exec's words: blanks separate them; inside double quotes \" \` \$ \\ stand
// for the character. Field codes (%f, %U, %i ...) are removed, since Tavrel
// starts the program with no files; %% is a percent sign. A word that was
// nothing but a field code disappears. Nothing when a quote is left open.
std::optional<std::vector<std::string>> ExecWords(const std::string& exec) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool hadCode = false;
    auto finish = [&] {
        // inWord tells an empty word from no word at all: a run of blanks adds nothing, while a
        // pair of empty quotes adds an empty parameter.
        if (inWord && !(hadCode && word.empty())) {
            words.push_back(word);
        }
        word.clear();
        inWord = false;
        hadCode = false;
    };
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == ' ' || c == '\t') {
            finish();
        } else if (c == '"') {
            inWord = true;
            // Quotes do not end a word, so a"b c"d is the single word "ab cd". The loop starts
            // after the opening quote and leaves i on the closing one.
            for (++i;; ++i) {
                if (i >= exec.size()) {
                    return std::nullopt;
                }
                // A backslash before any other character is kept as it stands.
                if (exec[i] == '\\' && i + 1 < exec.size() &&
                    std::strchr("\"`$\\", exec[i + 1]) != nullptr) {
                    word += exec[++i];
                } else if (exec[i] == '"') {
                    break;
                } else {
                    word += exec[i];
                }
            }
        } else if (c == '%' && i + 1 < exec.size()) {
            // "app %U" gives just "app", "--file=%f" gives "--file=" and "100%%" gives "100%". A
            // '%' at the very end has no character after it and is kept by the last branch.
            if (exec[i + 1] == '%') {
                word += '%';
            } else {
                hadCode = true;
            }
            inWord = true;
            ++i;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to finish it.
    finish();
    return words;
}

// A word as the event's parameters write it: plain when it has nothing that
// would split or quote it, else in single quotes, with a quote of its own
// written as '\'' (close, a literal quote, open again).
std::string Quoted(const std::string& word) {
    // An empty word is quoted too, as it would otherwise vanish when the parameters are split.
    // "it's" becomes 'it'\''s'.
    if (!word.empty() && word.find_first_of(" \t\r\n'\"") == std::string::npos) {
        return word;
    }
    std::string out = "'";
    for (const char c : word) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Returning FALSE lets a reader set the reason and leave in one statement. `why` may be null when
// the caller wants no reason.
BOOL Refuse(std::string* why, const std::string& text) {
    if (why != nullptr) {
        *why = text;
    }
    return FALSE;
}

// The refusals both readers give. The launcher reader runs in programs
// without the panel's string table (the run of a list), so they are kept here.
BOOL RefuseNoApplication(std::string* why, const std::string& type) {
    return Refuse(why, "This launcher does not start a program (Type=" + type + ").");
}
BOOL RefuseProgramLine(std::string* why) {
    return Refuse(why, "The program line of this launcher cannot be read.");
}
BOOL RefuseNotOnPath(std::string* why, const std::string& program) {
    return Refuse(why, "The program of this launcher, " + program + ", is not on PATH.");
}
BOOL RefuseNoFullPath(std::string* why) {
    return Refuse(why, "The program of this launcher is not named by a full path.");
}

// Copies `text` into a field of `size` bytes; FALSE when it does not fit.
BOOL Fit(CHAR* field, std::size_t size, const std::string& text) {
    // A text of exactly `size` bytes is refused because the closing '\0' needs room: a field of 30
    // bytes takes 29 characters.
    if (text.size() >= size) {
        return FALSE;
    }
    std::memcpy(field, text.c_str(), text.size() + 1);
    return TRUE;
}

// A title longer than its field is cut, never in the middle of a character.
void FitTitle(CHAR* field, std::size_t size, const std::string& text) {
    std::size_t n = text.size() < size ? text.size() : size - 1;
    // In UTF-8 the bytes 0x80 to 0xBF continue a character, so the cut moves back to the byte that
    // starts it. With a field of 4 and "ab" followed by a two-byte character, n starts at 3, meets
    // the second byte and drops to 2, leaving "ab".
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n;
    }
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

} // namespace

BOOL IsDesktopLauncher(PCSZ file) {
    static const char suffix[] = ".desktop";
    const std::size_t n = std::strlen(file);
    const std::size_t m = sizeof suffix - 1;
    // This keeps n - m below from wrapping and refuses a file named just ".desktop", so callers
    // can cut the suffix off and have a name left.
    if (n <= m) {
        return FALSE;
    }
    for (std::size_t i = 0; i < m; ++i) {
        char c = file[n - m + i];
        // Folding only A to Z keeps the test independent of the locale; "App.DESKTOP" is accepted.
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (c != suffix[i]) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL ReadDesktopLauncher(PCSZ file, LAUNCHERDATA* launcher, std::string* why) {
    const auto keys = ReadEntryGroup(file);
    if (!keys) {
        return Refuse(why, "This launcher cannot be read.");
    }
    const std::string type = Key(*keys, "Type").value_or("");
    if (type != "Application") {
        return RefuseNoApplication(why, type);
    }
    const auto exec = Key(*keys, "Exec");
    if (!exec || exec->empty()) {
        return Refuse(why, "This launcher names no program to start.");
    }
    const auto words = ExecWords(*exec);
    if (!words || words->empty()) {
        return RefuseProgramLine(why);
    }

    LAUNCHERDATA data{};
    std::string program = words->front();
    // A bare name is looked up on PATH. A path with a slash must start with one, since a relative
    // one would depend on the current directory.
    if (program.find('/') == std::string::npos) {
        CHAR found[CCHMAXPATH];
        if (DosSearchPath(SEARCH_ENVIRONMENT, "PATH", program.c_str(), found, sizeof found) !=
            NO_ERROR) {
            return RefuseNotOnPath(why, program);
        }
        program = found;
    } else if (program.front() != '/') {
        return RefuseNoFullPath(why);
    }
    // A program, parameters or folder that do not fit are refused, as a shortened one would mean
    // something else; the title alone may be cut.
    if (!Fit(data.PathAndFile, sizeof data.PathAndFile, program)) {
        return Refuse(why, "The program path of this launcher is longer than 99 characters.");
    }

    std::string parms;
    // Word 0 is the program. The words "app", "-n" and "my file" give the parameters -n 'my file'.
    for (std::size_t i = 1; i < words->size(); ++i) {
        parms += (i > 1 ? " " : "") + Quoted((*words)[i]);
    }
    // The length is that of the quoted text, so the added quotes and blanks use up room as well.
    if (!Fit(data.Parms, sizeof data.Parms, parms)) {
        return Refuse(why,
                      "The parameters of this launcher are longer than 29 characters:\n" + parms);
    }
    if (!Fit(data.WorkDir, sizeof data.WorkDir, Key(*keys, "Path").value_or(""))) {
        return Refuse(why, "The working directory of this launcher is longer than 99 characters.");
    }
    FitTitle(data.Name, sizeof data.Name, Key(*keys, "Name").value_or(""));
    data.Terminal = Key(*keys, "Terminal").value_or("false") == "true" ? TRUE : FALSE;
    *launcher = data;
    return TRUE;
}

ULONG LauncherProgCat(const LAUNCHERDATA& launcher, ULONG ProgCat) {
    constexpr ULONG TextWindow = 2;
    constexpr ULONG Graphical = 3;
    // Categories above 3 are returned as given. From 0 to 3 the launcher decides: 2 when it asks
    // for a terminal, otherwise 3.
    if (ProgCat > Graphical) {
        return ProgCat;
    }
    return launcher.Terminal ? TextWindow : Graphical;
}

std::optional<LAUNCHERKEYS> ReadLauncherKeys(PCSZ file) {
    return ReadEntryGroup(file);
}

std::optional<std::string> LauncherKey(const LAUNCHERKEYS& keys, const char* name) {
    return Key(keys, name);
}

BOOL LauncherFlag(const LAUNCHERKEYS& keys, const char* name) {
    // A missing key, like any value other than these two, counts as FALSE.
    const std::string value = Key(keys, name).value_or("");
    return value == "true" || value == "1" ? TRUE : FALSE;
}

BOOL LauncherProgramInstalled(const LAUNCHERKEYS& keys) {
    const auto tryExec = Key(keys, "TryExec");
    // A launcher without a TryExec value counts as installed; its Exec program is not looked at
    // here.
    if (!tryExec || tryExec->empty()) {
        return TRUE;
    }
    if (tryExec->front() == '/') {
        return pm::dos::isExecutableFile(*tryExec) ? TRUE : FALSE;
    }
    return pm::dos::findOnSearchPath(*tryExec) ? TRUE : FALSE;
}

BOOL ReadLauncherStart(PCSZ file, LAUNCHERSTART* start, std::string* why) {
    const auto keys = ReadEntryGroup(file);
    if (!keys) {
        return Refuse(why, std::string("This launcher cannot be read:\n") + file);
    }
    const std::string type = Key(*keys, "Type").value_or("");
    if (type != "Application") {
        return RefuseNoApplication(why, type);
    }
    // This comes before Exec is parsed, so an uninstalled program is reported as such even when
    // its program line is unreadable too.
    if (!LauncherProgramInstalled(*keys)) {
        return Refuse(why, "The program of this launcher is not installed:\n" +
                               Key(*keys, "TryExec").value_or(""));
    }
    const auto exec = Key(*keys, "Exec");
    // A missing Exec, an open quote and a line without words all end in the same refusal here.
    const auto words = exec ? ExecWords(*exec) : std::nullopt;
    if (!words || words->empty()) {
        return RefuseProgramLine(why);
    }
    LAUNCHERSTART data;
    data.Program = words->front();
    if (data.Program.find('/') == std::string::npos) {
        const auto found = pm::dos::findOnSearchPath(data.Program);
        if (!found) {
            return RefuseNotOnPath(why, data.Program);
        }
        data.Program = *found;
    } else if (data.Program.front() != '/') {
        return RefuseNoFullPath(why);
    }
    // The words are quoted as in ReadDesktopLauncher but with no length check, so parameters
    // refused there as too long are accepted here.
    for (std::size_t i = 1; i < words->size(); ++i) {
        data.Parms += (i > 1 ? " " : "") + Quoted((*words)[i]);
    }
    data.WorkDir = Key(*keys, "Path").value_or("");
    data.Terminal = LauncherFlag(*keys, "Terminal");
    data.Name = Key(*keys, "Name").value_or("");
    *start = data;
    return TRUE;
}
