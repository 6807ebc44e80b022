// The entry field as a QLineEdit. The widget edits by itself; each edit is
// written into the window's text at once (so that WinQueryWindowText is
// always current) and reported to the core, whose rules then apply.
#include "controls/text_edit.h"
#include "core/display_messages.h"
#include "core/layer_access.h"
#include "pm/controls.h"
#include "pm/win.h"
#include "qt/byte_limit.h"
#include "qt/peer.h"

#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace pm::qt {

namespace {

class EntryFieldWidget final : public QLineEdit, public Peer {
  public:
    EntryFieldWidget(pm::core::Window& w, QWidget* parent) : QLineEdit(parent), Peer(w.hwnd) {
        setWidgetWindow(this, w.hwnd);
        // The limit counts bytes; the widget's own maximum (in characters)
        // is only the outer bound.
        setValidator(new ByteLimitValidator(w.hwnd, this));
        QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (pm::core::Window* win = pm::core::rawWindow(hwnd())) {
                win->text = layerText(text);
                pm::core::postInput(hwnd(), pm::core::WM_DISPLAYEDIT, MPVOID, MPVOID);
            }
        });
    }
    QWidget* widget() override { return this; }

    void sync(pm::core::Window& w) override {
        Peer::sync(w);
        fitAround(w);
        if (w.control) {
            setMaxLength(
                static_cast<int>(static_cast<pm::controls::TextEditState&>(*w.control).limit));
        }
        setReadOnly(w.style & ES_READONLY);
        setEchoMode((w.style & ES_UNREADABLE) ? QLineEdit::Password : QLineEdit::Normal);
        Qt::Alignment align = Qt::AlignLeft;
        if (w.style & ES_CENTER) {
            align = Qt::AlignHCenter;
        } else if (w.style & ES_RIGHT) {
            align = Qt::AlignRight;
        }
        setAlignment(align | Qt::AlignVCenter);
        const QString shown = qtText(w.text);
        if (text() != shown) {
            const int at = cursorPosition();
            setText(shown);
            setCursorPosition(std::min(at, static_cast<int>(shown.size())));
        }
    }

  private:
    // A template gives an entry field the height of one line of text; its
    // border and the room around the text lie outside that rectangle, as
    // the margin of a field always has. The widget grows by them on every
    // side, so that accents and descenders are never cut off.
    void fitAround(const pm::core::Window& w) {
        setFrame(w.style & ES_MARGIN);
        const QRect area = qtGeometry(w);
        const int across = (w.style & ES_MARGIN)
                               ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this)
                               : 0;
        const int up = std::max(0, (minimumSizeHint().height() - area.height() + 1) / 2);
        setGeometry(area.adjusted(-across, -up, across, up));
    }
};

} // namespace

Peer* makeEntryFieldPeer(pm::core::Window& w, QWidget* parent) {
    return new EntryFieldWidget(w, parent);
}

} // namespace pm::qt
