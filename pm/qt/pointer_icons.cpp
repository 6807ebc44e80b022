#include "qt/pointer_icons.h"

#include "core/layer_access.h"
#include "core/system_icons.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>
#include <tuple>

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

// A picture of the program's resources, drawn anew for every size and
// device pixel ratio it is shown at: vector images at the pixels asked for,
// bitmaps from the one made nearest to them (a 2x bitmap on a 2x display).
// Each size is drawn once and kept, since a list paints its rows often.
class PictureEngine final : public QIconEngine {
  public:
    explicit PictureEngine(std::vector<pm::PointerImage> images) : images_(std::move(images)) {
        std::sort(
            images_.begin(), images_.end(),
            [](const pm::PointerImage& a, const pm::PointerImage& b) { return a.size < b.size; });
    }

    QIconEngine* clone() const override { return new PictureEngine(*this); }
    QString key() const override { return QStringLiteral("pm-picture"); }
    bool isNull() override { return images_.empty(); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        const QSize pixels = (QSizeF(size) * scale).toSize();
        if (pixels.isEmpty() || images_.empty()) {
            return {};
        }
        const auto key = std::make_tuple(pixels.width(), pixels.height(), static_cast<int>(mode));
        if (auto it = drawn_.find(key); it != drawn_.end()) {
            return it->second;
        }
        QPixmap pixmap = QPixmap::fromImage(render(pixels));
        if (mode == QIcon::Disabled && !pixmap.isNull()) {
            QStyleOption option;
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        pixmap.setDevicePixelRatio(scale);
        drawn_[key] = pixmap;
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const pm::PointerImage& img : images_) {
            sizes << QSize(img.size, img.size);
        }
        return sizes;
    }

  private:
    QImage render(const QSize& pixels) const {
        // The smallest image made at least as large as the pixels wanted,
        // else the largest there is.
        const int side = std::max(pixels.width(), pixels.height());
        auto it = std::find_if(images_.begin(), images_.end(),
                               [side](const pm::PointerImage& img) { return img.size >= side; });
        const pm::PointerImage& img = it != images_.end() ? *it : images_.back();
        QByteArray data(img.data.data(), static_cast<qsizetype>(img.data.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
            reader.setScaledSize(pixels);
            return reader.read();
        }
        const QImage image = reader.read();
        return image.isNull() || image.size() == pixels
                   ? image
                   : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    std::vector<pm::PointerImage> images_;
    std::map<std::tuple<int, int, int>, QPixmap> drawn_;
};

QIcon resourceIcon(const pm::core::Pointer& p) {
    if (p.images.empty()) {
        return {};
    }
    return QIcon(new PictureEngine(p.images));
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
    QIcon icon = p->fileType.empty() ? resourceIcon(*p) : fileTypeIcon(*p);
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
