// Push buttons, check boxes and radio buttons as Qt's own buttons. Their
// clicks go to the core as WM_BUTTON1CLICK; the core decides what follows
// and the check state shown comes back from the core.
#include "controls/button_state.h"
#include "core/layer_access.h"
#include "pm/win.h"
#include "qt/peer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace pm::qt {

namespace {

template <typename Base> class ButtonWidget final : public Base, public Peer {
  public:
    ButtonWidget(pm::core::Window& w, QWidget* parent) : Base(parent), Peer(w.hwnd) {
        setWidgetWindow(this, w.hwnd);
        this->setAutoExclusive(false);
        if constexpr (!std::is_same_v<Base, QPushButton>) {
            this->setCheckable(true);
        }
        QObject::connect(this, &QAbstractButton::clicked, this, [this] {
            pm::core::postInput(hwnd(), WM_BUTTON1CLICK, MPVOID, MPVOID);
            // The core owns the state; undo Qt's own toggle until it answers.
            if (pm::core::Window* win = pm::core::rawWindow(hwnd())) {
                syncCheck(*win);
            }
        });
    }
    QWidget* widget() override { return this; }

    void sync(pm::core::Window& w) override {
        Peer::sync(w);
        this->setText(displayText(w.text));
        if constexpr (std::is_same_v<Base, QPushButton>) {
            this->setDefault(w.style & BS_DEFAULT);
            this->setAutoDefault(false);
        }
        syncCheck(w);
    }

  private:
    void syncCheck(pm::core::Window& w) {
        if constexpr (!std::is_same_v<Base, QPushButton>) {
            this->setChecked(pm::controls::buttonState(w).check != 0);
        }
    }
};

} // namespace

Peer* makeButtonPeer(pm::core::Window& w, QWidget* parent) {
    switch (w.style & BS_PRIMARYSTYLES) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return new ButtonWidget<QCheckBox>(w, parent);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return new ButtonWidget<QRadioButton>(w, parent);
    default:
        return new ButtonWidget<QPushButton>(w, parent);
    }
}

} // namespace pm::qt
