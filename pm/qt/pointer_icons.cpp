#include "qt/pointer_icons.h"

#include "core/layer_access.h"
#include "core/system_icons.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>

#include <map>

namespace pm::qt {

namespace {

// Without a desktop session behind it (a bare X server, the offscreen
// platform) Qt knows no icon theme; the desktop's installed themes are
// still there to use. A theme the session names is left alone.
void useInstalledIconTheme() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) {
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    }
    QStringList roots = {QDir::homePath() + QStringLiteral("/.local/share")};
    roots += dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& root : roots) {
        const QString icons = root + QStringLiteral("/icons");
        if (QFileInfo(icons).isDir() && !paths.contains(icons)) {
            paths << icons;
        }
    }
    QIcon::setThemeSearchPaths(paths);
    // Without a desktop session Qt names "hicolor", which holds no icons of
    // file types; a real theme installed beside it is taken instead.
    const QString current = QIcon::themeName();
    if (!current.isEmpty() && current != QLatin1String("hicolor")) {
        return;
    }
    for (const char* theme : {"Adwaita", "breeze", "oxygen", "Tango", "hicolor"}) {
        for (const QString& dir : paths) {
            if (QFileInfo(dir + QLatin1Char('/') + QLatin1String(theme) +
                          QStringLiteral("/index.theme"))
                    .exists()) {
                QIcon::setThemeName(QLatin1String(theme));
                return;
            }
        }
    }
}

// The icon the desktop shows for a type of file: the first of the type's
// theme icons that the icon theme has; else the style's plain file (or
// folder) icon. Loaded once per type, however many files show it.
QIcon fileTypeIcon(const pm::core::Pointer& p) {
    static std::map<std::string, QIcon> byType;
    if (auto it = byType.find(p.fileType); it != byType.end()) {
        return it->second;
    }
    useInstalledIconTheme();
    QIcon icon;
    for (const std::string& name : p.themeIcons) {
        // A launcher may name its icon by the picture's path.
        const QString text = QString::fromStdString(name);
        if (name.starts_with('/')) {
            icon = QFileInfo::exists(text) ? QIcon(text) : QIcon();
        } else {
            icon = QIcon::fromTheme(text);
        }
        if (!icon.isNull()) {
            break;
        }
    }
    if (icon.isNull()) {
        icon = QApplication::style()->standardIcon(
            p.fileType == "inode/directory" ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    }
    byType[p.fileType] = icon;
    return icon;
}

QIcon resourceIcon(const pm::core::Pointer& p) {
    QIcon icon;
    for (const pm::PointerImage& img : p.images) {
        QByteArray data(img.data.data(), static_cast<qsizetype>(img.data.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        // Each image is rendered at its own size, so vector images stay sharp.
        reader.setScaledSize(QSize(img.size, img.size));
        const QImage image = reader.read();
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

} // namespace

QIcon iconForPointer(HPOINTER hptr) {
    // Handles are reused once their pointer is gone; the cache remembers
    // which pointer object an icon was made for.
    struct Cached {
        std::weak_ptr<pm::core::Pointer> pointer;
        QIcon icon;
    };
    static std::map<HPOINTER, Cached> cache;
    std::shared_ptr<pm::core::Pointer> p = pm::core::pointer(hptr);
    if (!p) {
        cache.erase(hptr);
        return {};
    }
    if (auto it = cache.find(hptr); it != cache.end() && it->second.pointer.lock() == p) {
        return it->second.icon;
    }
    const QIcon icon = p->fileType.empty() ? resourceIcon(*p) : fileTypeIcon(*p);
    cache[hptr] = Cached{p, icon};
    return icon;
}

QIcon iconForSystemIcon(ULONG id) {
    QStyle* style = QApplication::style();
    switch (id) {
    case pm::core::kSystemIconQuestion:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case pm::core::kSystemIconWarning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case pm::core::kSystemIconInformation:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case pm::core::kSystemIconError:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return {};
    }
}

} // namespace pm::qt
