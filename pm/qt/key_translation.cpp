// The one translation of the user's keys for every peer. Qt delivers a key to
// the focus widget; before the widget sees it, the key becomes the WM_CHAR
// the core expects (the same parameters the test driver gives) and goes on
// the queue for the core's focus window, where accelerators, the control and
// the dialog's default processing take their turns. A text control's widget
// keeps the keys it edits with (the core says which); no other widget keeps
// any, so a new control cannot lose a dialog key.
#include "core/display_messages.h"
#include "core/keyboard.h"
#include "core/layer_access.h"
#include "pm/controls.h"
#include "pm/win.h"
#include "qt/display_parts.h"
#include "qt/peer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pm::qt {

namespace {

USHORT virtualKey(int key) {
    switch (key) {
    case Qt::Key_Return:
        return VK_NEWLINE;
    case Qt::Key_Enter:
        return VK_ENTER;
    case Qt::Key_Escape:
        return VK_ESC;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Backtab:
        return VK_BACKTAB;
    case Qt::Key_Backspace:
        return VK_BACKSPACE;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PAGEUP;
    case Qt::Key_PageDown:
        return VK_PAGEDOWN;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Menu:
        return VK_MENU;
    default:
        if (key >= Qt::Key_F1 && key <= Qt::Key_F10) {
            return static_cast<USHORT>(VK_F1 + (key - Qt::Key_F1));
        }
        return 0;
    }
}

// The character of a key pressed with Alt or Ctrl, where Qt's text is
// empty or a control code: the letter or digit on the key, in the case Shift
// gives it.
USHORT keyCharacter(int key, bool shift) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<USHORT>((shift ? 'A' : 'a') + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<USHORT>('0' + (key - Qt::Key_0));
    }
    return 0;
}

// The window a key for `widget` belongs to: the nearest peer at or above it
// within the same top-level window (a pop-up of Qt's own keeps its keys).
HWND windowForKeys(const QWidget* widget) {
    for (const QWidget* x = widget; x; x = x->parentWidget()) {
        if (const HWND hwnd = widgetWindow(x)) {
            return hwnd;
        }
        if (x->isWindow()) {
            break;
        }
    }
    return NULLHANDLE;
}

} // namespace

USHORT keyFlags(Qt::KeyboardModifiers m) {
    USHORT kc = 0;
    if (m & Qt::ShiftModifier) {
        kc |= KC_SHIFT;
    }
    if (m & Qt::ControlModifier) {
        kc |= KC_CTRL;
    }
    if (m & Qt::AltModifier) {
        kc |= KC_ALT;
    }
    return kc;
}

std::optional<CharParams> charParams(const QKeyEvent& e) {
    USHORT kc = keyFlags(e.modifiers());
    USHORT ch = 0;
    const USHORT vk = virtualKey(e.key());
    if (vk) {
        kc |= KC_VIRTUALKEY;
        if (vk == VK_SPACE) {
            kc |= KC_CHAR;
            ch = ' ';
        }
    } else if (kc & (KC_ALT | KC_CTRL)) {
        ch = keyCharacter(e.key(), kc & KC_SHIFT);
        if (!ch && !e.text().isEmpty() && e.text().at(0).isPrint()) {
            ch = e.text().at(0).unicode();
        }
        if (!ch) {
            return std::nullopt;
        }
        kc |= KC_CHAR;
    } else if (!e.text().isEmpty() && e.text().at(0).isPrint()) {
        kc |= KC_CHAR;
        ch = e.text().at(0).unicode();
    } else {
        return std::nullopt; // a modifier alone, or a key the layer has no name for
    }
    return CharParams{kc, ch, vk};
}

bool translateKey(QObject* target, QKeyEvent* e) {
    auto* widget = qobject_cast<QWidget*>(target);
    // A key event travels up the parents; take it once, where Qt first delivers it.
    QWidget* receiver =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!widget || widget != receiver) {
        return false;
    }
    const HWND hwnd = windowForKeys(widget);
    if (!hwnd) {
        return false;
    }
    const std::optional<CharParams> k = charParams(*e);
    if (!k) {
        return false;
    }
    const MPARAM mp1 = MPFROM2SHORT(k->kc, 0);
    const MPARAM mp2 = MPFROM2SHORT(k->ch, k->vk);
    if (pm::core::widgetKeepsKey(hwnd, mp1, mp2)) {
        return false;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept(); // keep Qt's own shortcuts out of it; the KeyPress follows
        return true;
    }
    // A held key repeats where repeating makes sense (moving, typing,
    // deleting); a held Enter, Escape, Space or Alt key acts once.
    if (e->isAutoRepeat() && ((k->kc & KC_ALT) || k->vk == VK_NEWLINE || k->vk == VK_ENTER ||
                              k->vk == VK_ESC || k->vk == VK_SPACE)) {
        return true;
    }
    const HWND focus = WinQueryFocus(HWND_DESKTOP) ? WinQueryFocus(HWND_DESKTOP) : hwnd;
    pm::core::postInput(focus, WM_CHAR, mp1, mp2);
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
