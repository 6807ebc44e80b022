// The keys a dialog acts on, taken from Qt before its widgets see them and
// given to the core's focus window as WM_CHAR: Enter, Escape, Tab and
// Alt+character (accelerators and mnemonics). Editing keys stay with the
// editing widgets.
#include "core/display_messages.h"
#include "core/layer_access.h"
#include "pm/controls.h"
#include "pm/win.h"
#include "qt/display_parts.h"
#include "qt/peer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pm::qt {

bool translateKey(QObject* target, QKeyEvent* e) {
    auto* widget = qobject_cast<QWidget*>(target);
    // A key event travels up the parents; take it once, where Qt first delivers it.
    QWidget* receiver =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!widget || widget != receiver) {
        return false;
    }
    const HWND hwnd = windowOfWidget(widget);
    if (!hwnd) {
        return false;
    }
    const HWND focus = WinQueryFocus(HWND_DESKTOP) ? WinQueryFocus(HWND_DESKTOP) : hwnd;
    USHORT kc = 0;
    USHORT ch = 0;
    USHORT vk = 0;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        kc = KC_VIRTUALKEY;
        vk = e->key() == Qt::Key_Enter ? VK_ENTER : VK_NEWLINE;
        break;
    case Qt::Key_Escape:
        kc = KC_VIRTUALKEY;
        vk = VK_ESC;
        break;
    case Qt::Key_Tab:
        kc = KC_VIRTUALKEY;
        vk = VK_TAB;
        break;
    case Qt::Key_Backtab:
        kc = KC_VIRTUALKEY | KC_SHIFT;
        vk = VK_BACKTAB;
        break;
    default:
        if ((e->modifiers() & Qt::AltModifier) && !e->text().isEmpty()) {
            kc = KC_CHAR | KC_ALT;
            ch = static_cast<USHORT>(e->text().at(0).unicode());
        } else if ((e->modifiers() & Qt::AltModifier) && e->key() >= Qt::Key_A &&
                   e->key() <= Qt::Key_Z) {
            kc = KC_CHAR | KC_ALT;
            const bool shift = e->modifiers() & Qt::ShiftModifier;
            ch = static_cast<USHORT>((shift ? 'A' : 'a') + (e->key() - Qt::Key_A));
        }
        break;
    }
    if (!kc) {
        return false;
    }
    // Ctrl+Enter breaks a line in a title being edited; keep the modifiers.
    if (e->modifiers() & Qt::ControlModifier) {
        kc |= KC_CTRL;
    }
    if (e->modifiers() & Qt::ShiftModifier) {
        kc |= KC_SHIFT;
    }
    // A multi-line edit keeps Enter for its line breaks, and Tab too unless
    // its style gives Tab to the dialog.
    if (const pm::core::Window* f = pm::core::rawWindow(focus); f && f->cls == WC_MLE) {
        if (vk == VK_ENTER || vk == VK_NEWLINE ||
            ((vk == VK_TAB || vk == VK_BACKTAB) && !(f->style & MLS_IGNORETAB))) {
            return false;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept(); // keep Qt's own shortcuts out of it; the KeyPress follows
        return true;
    }
    if (e->isAutoRepeat() && vk != VK_TAB && vk != VK_BACKTAB) {
        return true;
    }
    pm::core::postInput(focus, WM_CHAR, MPFROM2SHORT(kc, 0), MPFROM2SHORT(ch, vk));
    return true;
}

// A click that puts Qt's focus on a control moves the layer's focus there
// too, so that the keys the dialog takes (Tab, Enter) start from it.
void translateFocus(QObject* target, QFocusEvent* e) {
    if (e->reason() != Qt::MouseFocusReason) {
        return;
    }
    const HWND hwnd = windowOfWidget(qobject_cast<QWidget*>(target));
    if (hwnd && WinQueryFocus(HWND_DESKTOP) != hwnd) {
        pm::core::postInput(hwnd, pm::core::WM_DISPLAYFOCUS, MPVOID, MPVOID);
    }
}

} // namespace pm::qt
