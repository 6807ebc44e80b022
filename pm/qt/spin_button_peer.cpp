// The spin button as a QSpinBox: its arrows and typing change the text,
// which goes into the window at once; the core keeps the value within the
// range and the widget shows what the core holds.
#include "controls/spin_button.h"
#include "core/display_messages.h"
#include "core/layer_access.h"
#include "pm/controls.h"
#include "pm/win.h"
#include "qt/peer.h"

#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

namespace pm::qt {

namespace {

class SpinButtonWidget final : public QSpinBox, public Peer {
  public:
    SpinButtonWidget(pm::core::Window& w, QWidget* parent) : QSpinBox(parent), Peer(w.hwnd) {
        setWidgetWindow(this, w.hwnd);
        QObject::connect(this, &QSpinBox::textChanged, this, [this](const QString&) {
            if (syncing_) {
                return;
            }
            if (pm::core::Window* win = pm::core::rawWindow(hwnd())) {
                win->text = layerText(cleanText());
                pm::core::postInput(hwnd(), pm::core::WM_DISPLAYEDIT, MPVOID, MPVOID);
            }
        });
    }
    QWidget* widget() override { return this; }

    void sync(pm::core::Window& w) override {
        Peer::sync(w);
        // Like an entry field's border, the box around the number lies
        // outside the rectangle of the template where a line needs more.
        const QRect area = qtGeometry(w);
        const int up = std::max(0, (minimumSizeHint().height() - area.height() + 1) / 2);
        setGeometry(area.adjusted(0, -up, 0, up));
        syncing_ = true;
        const pm::controls::SpinState& st = pm::controls::spinState(w);
        setRange(st.low, st.high);
        lineEdit()->setMaxLength(static_cast<int>(st.limit));
        setReadOnly(w.style & SPBS_READONLY);
        setButtonSymbols((w.style & SPBS_MASTER) ? QAbstractSpinBox::UpDownArrows
                                                 : QAbstractSpinBox::NoButtons);
        Qt::Alignment align = Qt::AlignLeft;
        if ((w.style & SPBS_JUSTCENTER) == SPBS_JUSTCENTER) {
            align = Qt::AlignHCenter;
        } else if (w.style & SPBS_JUSTRIGHT) {
            align = Qt::AlignRight;
        }
        setAlignment(align | Qt::AlignVCenter);
        const QString shown = qtText(w.text);
        if (cleanText() != shown) {
            bool number = false;
            const int v = shown.toInt(&number);
            if (number && v >= st.low && v <= st.high) {
                setValue(v);
            } else {
                lineEdit()->setText(shown);
            }
        }
        syncing_ = false;
    }

  private:
    bool syncing_ = false;
};

} // namespace

Peer* makeSpinButtonPeer(pm::core::Window& w, QWidget* parent) {
    return new SpinButtonWidget(w, parent);
}

} // namespace pm::qt
