// WinLoadFileIcon: the icon the desktop shows for a file. The file's type
// decides it: a program (a regular file the user may execute) has the icon
// theme's program icon, any other file its MIME type's icon. The core only
// names the type and the theme's icons for it; the display draws the icon.
//
// Icons are kept per type, not per file: a list of ten programs shares one
// shared icon, and the display loads each type's icon once.
#include "core/layer_access.h"
#include "pm/dos.h"
#include "pm/wp.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>
#include <memory>

using namespace pm::core;

namespace {

constexpr const char* kProgramType = "application/x-executable";
constexpr const char* kProgramIcon = "application-x-executable";

struct FileType {
    std::string name;
    std::vector<std::string> themeIcons;
};

// The Icon key of a desktop launcher's entry group: a name of the icon
// theme, or the path of a picture. Empty when there is none.
std::string launcherIcon(const QFileInfo& info) {
    QFile file(info.filePath());
    if (!info.fileName().endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive) ||
        !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    bool inEntry = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            if (inEntry) {
                break;
            }
            inEntry = line == "[Desktop Entry]";
        } else if (inEntry && line.startsWith("Icon")) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && line.left(eq).trimmed() == "Icon") {
                return line.mid(eq + 1).trimmed().toStdString();
            }
        }
    }
    return {};
}

FileType typeOf(const QFileInfo& info) {
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    FileType t;
    // A program file may be of a type of its own (a script, a shared
    // object, a PE image); the desktop shows it as a program all the same.
    const bool program = info.isFile() && info.isExecutable();
    t.name = program ? kProgramType : mime.name().toStdString();
    if (program) {
        t.themeIcons.emplace_back(kProgramIcon);
    }
    // A launcher shows the icon of the program it starts, which launchers
    // of one type do not share.
    if (const std::string icon = launcherIcon(info); !icon.empty()) {
        t.name += "#" + icon;
        t.themeIcons.insert(t.themeIcons.begin(), icon);
    }
    for (const QString& icon : {mime.iconName(), mime.genericIconName()}) {
        const std::string name = icon.toStdString();
        if (!name.empty() &&
            std::find(t.themeIcons.begin(), t.themeIcons.end(), name) == t.themeIcons.end()) {
            t.themeIcons.push_back(name);
        }
    }
    return t;
}

} // namespace

HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL fPrivate) {
    if (!layerInitialized() || !pszFileName || !*pszFileName) {
        return NULLHANDLE;
    }
    const std::string host = pm::dos::hostPath(pszFileName);
    if (host.empty()) {
        return NULLHANDLE;
    }
    const QFileInfo info(QFile::decodeName(host.c_str()));
    if (!info.exists()) {
        return NULLHANDLE;
    }
    FileType type = typeOf(info);
    std::map<std::string, HPOINTER>& shared = sharedFileIcons();
    if (!fPrivate) {
        if (auto it = shared.find(type.name); it != shared.end()) {
            const std::shared_ptr<Pointer> p = pointer(it->second);
            if (p && p->shared && p->fileType == type.name) {
                return it->second;
            }
        }
    }
    auto p = std::make_shared<Pointer>();
    p->fileType = type.name;
    p->themeIcons = std::move(type.themeIcons);
    p->shared = !fPrivate;
    const HPOINTER h = addPointer(p);
    if (!fPrivate) {
        shared[p->fileType] = h;
    }
    return h;
}
