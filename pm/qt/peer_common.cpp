/*
 * Links widgets and the layer's windows in both directions and converts text, fonts, colours and
 * coordinates between them. A window reaches its peer through its own pointer, and a widget finds
 * its window through a property set on it. For painting, the widget's paint event opens a painter,
 * publishes it in file-wide state and sends WM_PAINT, so that drawing calls made during that
 * message can find it.
 */
#include "core/layer_access.h"
#include "pm/win.h"
#include "qt/peer.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace pm::qt {

namespace {
QPainter* g_painter = nullptr;
HWND g_paintWindow = NULLHANDLE;
} // namespace

QPainter* currentPainter() {
    return g_painter;
}
HWND currentPaintWindow() {
    return g_paintWindow;
}

// The previous pair is saved, so a paint begun inside another gives the outer painter back when it
// ends.
PaintScope::PaintScope(HWND hwnd, QPainter& painter)
    : previousPainter_(g_painter), previousWindow_(g_paintWindow) {
    g_painter = &painter;
    g_paintWindow = hwnd;
}

PaintScope::~PaintScope() {
    g_painter = previousPainter_;
    g_paintWindow = previousWindow_;
}

// The message is sent, not posted, because the painter lives only until this returns. The scope is
// declared after the painter and so ends first: the shared pointer never outlives the painter it
// names.
void paintThroughWindow(QWidget* widget, HWND hwnd) {
    QPainter painter(widget);
    PaintScope scope(hwnd, painter);
    WinSendMsg(hwnd, WM_PAINT, MPVOID, MPVOID);
}

void Peer::sync(pm::core::Window& w) {
    QWidget* widget = this->widget();
    widget->setEnabled(w.enabled());
    widget->setGeometry(qtGeometry(w));
    widget->setFont(fontFor(w));
    widget->update();
}

void Peer::invalidate(const pm::core::Window& w, const RECTL* area) {
    if (area) {
        widget()->update(qtRect(w, *area));
    } else {
        widget()->update();
    }
}

Peer* peerOf(const pm::core::Window& w) {
    return static_cast<Peer*>(w.peer);
}

namespace {
constexpr const char* windowProperty = "pmHwnd";
} // namespace

void setWidgetWindow(QWidget* widget, HWND hwnd) {
    widget->setProperty(windowProperty, static_cast<uint>(hwnd));
}

// A widget that was never marked has no such property and yields NULLHANDLE. The pointer itself
// must not be null.
HWND widgetWindow(const QWidget* widget) {
    const QVariant v = widget->property(windowProperty);
    return v.isValid() ? static_cast<HWND>(v.toUInt()) : NULLHANDLE;
}

// A null widget gives NULLHANDLE. The climb does not stop at a top-level widget, so a pop-up can
// lead to the window of its parent.
HWND windowOfWidget(const QWidget* widget) {
    for (const QWidget* x = widget; x; x = x->parentWidget()) {
        if (const HWND hwnd = widgetWindow(x)) {
            return hwnd;
        }
    }
    return NULLHANDLE;
}

QColor colorParam(const pm::core::Window& w, ULONG id, const QColor& fallback) {
    BYTE rgb[4] = {};
    ULONG found = 0;
    // At least three bytes must come back, in the order blue, green, red: 0, 128, 255 gives
    // QColor(255, 128, 0).
    if (WinQueryPresParam(w.hwnd, id, 0, &found, sizeof(rgb), rgb, 0) >= 3) {
        return QColor(rgb[2], rgb[1], rgb[0]);
    }
    return fallback;
}

QFont fontFor(const pm::core::Window& w) {
    char name[64] = {};
    ULONG found = 0;
    QFont font = QGuiApplication::font();
    if (WinQueryPresParam(w.hwnd, PP_FONTNAMESIZE, 0, &found, sizeof(name) - 1, name, 0) == 0) {
        return font;
    }
    // "10.Helv": the point size, a dot, the face. The old faces map to the
    // desktop's own sans serif, serif and monospace families.
    const QString nameSize = qtText(name);
    // "10.Helv" has its dot at 2, which gives 10 points and the face "Helv", shown in sans serif.
    // Without a dot the whole string is the face; a size that is missing or not a number becomes 0
    // and leaves the font's default size.
    const int dot = nameSize.indexOf('.');
    const int points = dot > 0 ? nameSize.left(dot).toInt() : 0;
    const QString face = dot > 0 ? nameSize.mid(dot + 1) : nameSize;
    if (face.startsWith("System VIO", Qt::CaseInsensitive) ||
        face.startsWith("Courier", Qt::CaseInsensitive)) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else if (face.startsWith("Tms Rmn", Qt::CaseInsensitive) ||
               face.startsWith("Times", Qt::CaseInsensitive)) {
        font = QFont(QStringLiteral("Serif"));
        font.setStyleHint(QFont::Serif);
    } else {
        font = QFont(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    if (points > 0) {
        font.setPointSize(points);
    }
    return font;
}

QString qtText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string layerText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString displayText(const std::string& text) {
    QString s = qtText(text);
    // Real ampersands are doubled before the tildes turn into ampersands, or the mnemonics would
    // be doubled too: "~Cut & paste" becomes "&Cut && paste".
    s.replace(QStringLiteral("&"), QStringLiteral("&&"));
    s.replace(QLatin1Char('~'), QLatin1Char('&'));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

QRect qtGeometry(const pm::core::Window& w) {
    LONG parentHeight = 0;
    if (w.parent == HWND_DESKTOP || w.parent == HWND_OBJECT || w.parent == NULLHANDLE) {
        parentHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    } else if (const pm::core::Window* p = pm::core::rawWindow(w.parent)) {
        parentHeight = p->cy;
    }
    // With a parent 600 high, a window at y 10 and 100 high has its top at 600 - 110 = 490.
    return QRect(w.x, parentHeight - (w.y + w.cy), w.cx, w.cy);
}

QRect qtRect(const pm::core::Window& w, const RECTL& area) {
    // The window's own height turns the axis: in a window 100 high, an area from 20 up to 50
    // starts at 50 from the top and is 30 high.
    return QRect(static_cast<int>(area.xLeft), static_cast<int>(w.cy - area.yTop),
                 static_cast<int>(area.xRight - area.xLeft),
                 static_cast<int>(area.yTop - area.yBottom));
}

} // namespace pm::qt
