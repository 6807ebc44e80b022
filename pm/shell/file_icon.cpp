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
