// The real widgets behind the layer's windows. A peer draws what its window
// holds and turns the user's input into the same input messages the test
// driver produces; the window's logic stays in the core.
#pragma once

#include "core/window.h"

#include <QWidget>

#include <optional>

class QKeyEvent;
class QPainter;

namespace pm::qt {

// Every peer knows its window; the core's window outlives its peer.
class Peer {
  public:
    explicit Peer(HWND hwnd) : hwnd_(hwnd) {}
    virtual ~Peer() = default;
    HWND hwnd() const { return hwnd_; }
    virtual QWidget* widget() = 0;
    // Brings the widget up to date with its window after a change.
    virtual void sync(pm::core::Window& w);
    // Draws the widget again at the next paint: all of it, or only `area`
    // in the window's coordinates (origin at its bottom left).
    virtual void invalidate(const pm::core::Window& w, const RECTL* area);

  private:
    HWND hwnd_;
};

Peer* peerOf(const pm::core::Window& w);

// Each widget that stands for a window (a peer, a pop-up menu) carries the
// window's handle, so that a widget found by position or by focus leads
// back to its window. widgetWindow: the window `widget` itself stands for,
// NULLHANDLE for a widget of Qt's own (a spin button's line edit, a
// scroll area's viewport). windowOfWidget: the nearest such window at or
// above `widget`.
void setWidgetWindow(QWidget* widget, HWND hwnd);
HWND widgetWindow(const QWidget* widget);
HWND windowOfWidget(const QWidget* widget);

// While a peer paints, drawing calls of the layer paint with this painter.
QPainter* currentPainter();
HWND currentPaintWindow();
class PaintScope {
  public:
    PaintScope(HWND hwnd, QPainter& painter);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

  private:
    QPainter* previousPainter_;
    HWND previousWindow_;
};

// Sends WM_PAINT to the window from inside the widget's paint event.
void paintThroughWindow(QWidget* widget, HWND hwnd);

// Factories, one per file.
Peer* makeFramePeer(pm::core::Window& w, QWidget* parent);
Peer* makeStaticPeer(pm::core::Window& w, QWidget* parent);
Peer* makeButtonPeer(pm::core::Window& w, QWidget* parent);
Peer* makeGenericPeer(pm::core::Window& w, QWidget* parent);
Peer* makeEntryFieldPeer(pm::core::Window& w, QWidget* parent);
Peer* makeMlePeer(pm::core::Window& w, QWidget* parent);
Peer* makeSpinButtonPeer(pm::core::Window& w, QWidget* parent);
Peer* makeContainerPeer(pm::core::Window& w, QWidget* parent);

// The one translation of Qt's keys (key_translation.cpp): the WM_CHAR
// parameters of a key, none for a modifier alone or a key without a name
// here; and the KC_ flags of Qt's modifiers, for clicks as well.
struct CharParams {
    USHORT kc = 0;
    USHORT ch = 0;
    USHORT vk = 0;
};
std::optional<CharParams> charParams(const QKeyEvent& e);
USHORT keyFlags(Qt::KeyboardModifiers m);

// Helpers shared by peers.
// Every text of the layer, window titles and records included, is UTF-8:
// the locale's encoding on every current desktop, and what Qt 6 takes as
// the local 8-bit encoding on Linux. These two convert it, and nothing else.
QString qtText(const std::string& text);
std::string layerText(const QString& text);
QColor colorParam(const pm::core::Window& w, ULONG id, const QColor& fallback);
QFont fontFor(const pm::core::Window& w);
QString displayText(const std::string& text); // "~" mnemonics become "&", CR LF becomes LF
QRect qtGeometry(const pm::core::Window& w);  // bottom-left origin to Qt's top-left
QRect qtRect(const pm::core::Window& w, const RECTL& area); // the same, inside a window

} // namespace pm::qt
