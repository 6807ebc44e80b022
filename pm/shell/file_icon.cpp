// WinLoadFileIcon: a pointer that stands for a file's icon on the desktop.
// The core only records which file it is; the display draws the icon the
// desktop's theme gives the file's type.
#include "core/layer_access.h"
#include "pm/dos.h"
#include "pm/wp.h"

#include <QFileInfo>

#include <map>

using namespace pm::core;

HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL fPrivate) {
    if (!layerInitialized() || !pszFileName || !*pszFileName) {
        return NULLHANDLE;
    }
    const std::string host = pm::dos::hostPath(pszFileName);
    if (host.empty()) {
        return NULLHANDLE;
    }
    const QFileInfo info(QString::fromLocal8Bit(host.c_str()));
    if (!info.exists()) {
        return NULLHANDLE;
    }
    const std::string path = info.absoluteFilePath().toLocal8Bit().toStdString();
    // A shared icon is one handle per file for as long as it lives.
    static std::map<std::string, HPOINTER> shared;
    if (!fPrivate) {
        if (auto it = shared.find(path); it != shared.end()) {
            const std::shared_ptr<Pointer> p = pointer(it->second);
            if (p && p->shared && p->filePath == path) {
                return it->second;
            }
        }
    }
    auto p = std::make_shared<Pointer>();
    p->filePath = path;
    p->shared = !fPrivate;
    const HPOINTER h = addPointer(p);
    if (!fPrivate) {
        shared[path] = h;
    }
    return h;
}
