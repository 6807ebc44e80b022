#include "shell/dosbox_session.h"

#include "shell/session_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace pm::shell {

namespace {

std::string baseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder of an absolute path, and a folder written without its trailing
// separators, so that two spellings of one folder compare equal.
std::string normalFolder(const std::string& folder) {
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}
std::string folderOf(const std::string& path) {
    return normalFolder(std::filesystem::path(path).parent_path().string());
}

bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// The batch reader of DOSBox's AUTOEXEC.BAT reads %1 and %NAME% as
// variables; %% stands for one %.
std::string escapePercent(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '%') {
            out += '%';
        }
    }
    return out;
}

// MOUNT takes a folder in double quotes; a quote inside cannot be written,
// and a line break would end the line.
std::optional<std::string> mountLine(char drive, const std::string& folder) {
    const bool unwritable =
        std::any_of(folder.begin(), folder.end(), [](char c) { return c == '"' || isControl(c); });
    const std::string escaped = escapePercent(folder);
    if (unwritable || escaped.size() > kDosboxMaxFolder) {
        return std::nullopt;
    }
    return std::string("MOUNT ") + drive + " \"" + escaped + "\"";
}

bool isDosNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) && u < 0x80) {
        return true;
    }
    // The punctuation DOS allows in a name, but & (refused in parameters too).
    return std::string_view("!#$%'()-@^_`{}~").find(c) != std::string_view::npos;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

bool isDosbox(const std::vector<std::string>& helper) {
    if (helper.empty()) {
        return false;
    }
    const std::string name = baseName(helper.front());
    return name == "dosbox" || name.starts_with("dosbox-");
}

bool isDosFileName(std::string_view name) {
    const auto dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (stem.empty() || stem.size() > 8 || ext.size() > 3 ||
        (dot != std::string_view::npos && ext.empty())) {
        return false;
    }
    return std::all_of(stem.begin(), stem.end(), isDosNameChar) &&
           std::all_of(ext.begin(), ext.end(), isDosNameChar);
}

std::optional<std::string> dosCommandTail(const std::vector<std::string>& arguments) {
    std::string tail;
    for (const std::string& word : arguments) {
        const bool unsafe = std::any_of(word.begin(), word.end(), [](char c) {
            return isControl(c) || std::string_view("<>|&\"").find(c) != std::string_view::npos;
        });
        if (unsafe) {
            return std::nullopt;
        }
        if (!tail.empty()) {
            tail += ' ';
        }
        const bool quoted = word.empty() || word.find(' ') != std::string::npos;
        tail += quoted ? "\"" + word + "\"" : word;
    }
    if (tail.size() > kDosMaxTail) {
        return std::nullopt;
    }
    return tail;
}

DosboxArguments dosboxArguments(const SessionRequest& request) {
    DosboxArguments result;
    const auto tail = dosCommandTail(request.arguments);
    if (!tail) {
        return {STARTERR_SESSION_PARAMETERS, {}};
    }
    // The user's own [autoexec] would run first and could mount C: itself,
    // start a menu or leave DOSBox before the program runs.
    std::vector<std::string>& words = result.words;
    words.push_back("-noautoexec");
    if (isFullScreen(request.category)) {
        words.push_back("-fullscreen");
    }
    const auto command = [&words](std::string line) {
        words.push_back("-c");
        words.push_back(std::move(line));
    };

    if (!request.program) {
        const auto mount = mountLine('C', normalFolder(request.directory));
        if (!mount) {
            return {STARTERR_SESSION_PATH, {}};
        }
        command(*mount);
        command("C:");
        if (!tail->empty()) {
            // The command processor given the parameters, as COMMAND /C
            // would be; leaving it ends the session.
            command("COMMAND " + escapePercent(*tail));
            command("EXIT");
        }
        return result;
    }

    const std::string name = baseName(*request.program);
    const std::string ext = upper(name.substr(std::min(name.size(), name.rfind('.') + 1)));
    const bool runnable = ext == "COM" || ext == "EXE" || ext == "BAT";
    const std::string programFolder = folderOf(*request.program);
    const std::string workFolder =
        request.directory.empty() ? programFolder : normalFolder(request.directory);
    const auto programMount = mountLine('C', programFolder);
    const auto workMount = mountLine('D', workFolder);
    if (!runnable || name.find('.') == std::string::npos || !isDosFileName(name) || !programMount ||
        !workMount) {
        return {STARTERR_SESSION_PATH, {}};
    }
    command(*programMount);
    if (workFolder != programFolder) {
        command(*workMount);
        command("D:");
    } else {
        command("C:");
    }
    // A batch file run from AUTOEXEC.BAT without CALL would never return to
    // the EXIT after it.
    std::string line = (ext == "BAT" ? "CALL C:\\" : "C:\\") + escapePercent(name);
    if (!tail->empty()) {
        line += ' ' + escapePercent(*tail);
    }
    command(line);
    command("EXIT");
    return result;
}

} // namespace pm::shell
