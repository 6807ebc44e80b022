#include "qt/popup_menus.h"

#include "controls/menu_state.h"
#include "core/layer_access.h"
#include "qt/drag_tracking.h"
#include "qt/peer.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <map>
#include <optional>

namespace pm::qt {

namespace {

using pm::controls::MenuItem;

// The one pop-up on the screen.
// The menu is a child of its owner's window, which Wayland needs to place
// a pop-up at all; it may go with that window, so it is held by a guard.
struct Showing {
    HWND menu = NULLHANDLE;
    QPointer<QMenu> widget;
    std::map<USHORT, QAction*> actions;
};

Showing& showing() {
    static Showing s;
    return s;
}

int screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}

QString itemText(const MenuItem& item) {
    const pm::controls::MenuItemText t = pm::controls::splitMenuItemText(item.text);
    // Qt shows what follows a tab at the right of the item, as its key text.
    QString text = displayText(t.label);
    if (!t.keyText.empty()) {
        text += QLatin1Char('\t') + displayText(t.keyText);
    }
    return text;
}

void addItems(QMenu& qmenu, const std::vector<MenuItem>& items, HWND menu, ULONG serial,
              std::map<USHORT, QAction*>& actions) {
    for (const MenuItem& item : items) {
        if (item.style & MIS_SEPARATOR) {
            qmenu.addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (item.style & MIS_SUBMENU) {
            QMenu* sub = qmenu.addMenu(itemText(item));
            addItems(*sub, item.submenu, menu, serial, actions);
            action = sub->menuAction();
        } else {
            action = qmenu.addAction(itemText(item));
            const USHORT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [menu, serial, id] {
                pm::controls::postMenuChoice(menu, serial, id);
            });
        }
        action->setEnabled(!item.disabled());
        actions[item.id] = action;
    }
}

void refresh(const std::vector<MenuItem>& items, std::map<USHORT, QAction*>& actions) {
    for (const MenuItem& item : items) {
        if (auto it = actions.find(item.id); it != actions.end() && !(item.style & MIS_SEPARATOR)) {
            it->second->setEnabled(!item.disabled());
        }
        refresh(item.submenu, actions);
    }
}

// Where a menu of `menu` size opens from `at` in a window of `window` size:
// there, or up and to the left of it where it would reach out of the window
// below or on the right and fits on the other side. Qt keeps a menu on the
// screen from where it believes the window is, and weston places a pop-up
// where it is asked, whole or not. On Wayland neither knows where the
// window went; the one rectangle known to be on the screen is the window,
// once the compositor has placed it whole.
QPoint keptInside(QPoint at, const QSize& menu, const QSize& window) {
    if (at.y() + menu.height() > window.height() && at.y() >= menu.height()) {
        at.ry() -= menu.height();
    }
    if (at.x() + menu.width() > window.width() && at.x() >= menu.width()) {
        at.rx() -= menu.width();
    }
    return at;
}

} // namespace

bool showPopupMenu(pm::core::Window& menu, const POINTL& at, USHORT onItem, USHORT selected) {
    const pm::controls::MenuState* state = pm::controls::menuState(menu.hwnd);
    if (!state) {
        return false;
    }
    Showing& s = showing();
    hidePopupMenu(menu);
    // The menu belongs to its owner's window. Where the display keeps the
    // places of windows to itself (Wayland), the place is told in that
    // window's coordinates, which Qt maps to wherever the display has put
    // it.
    QWidget* ownerTop = nullptr;
    QPoint place(at.x, screenHeight() - 1 - at.y);
    std::optional<QPoint> local;
    if (const pm::core::Window* top = pm::core::rawWindow(pm::core::topLevelOf(state->owner))) {
        if (Peer* peer = peerOf(*top)) {
            ownerTop = peer->widget()->window();
            if (!desktopPositionsKnown()) {
                local = QPoint(static_cast<int>(at.x - top->x),
                               static_cast<int>(top->y + top->cy - 1 - at.y));
            }
        }
    }
    s.menu = menu.hwnd;
    s.widget = new QMenu(ownerTop);
    setWidgetWindow(s.widget, menu.hwnd);
    s.actions.clear();
    addItems(*s.widget, state->items, menu.hwnd, state->serial, s.actions);
    // The menu tells of its closing after any choice it reports: Qt hides a
    // menu before it reports the item triggered.
    const HWND hwnd = menu.hwnd;
    const ULONG serial = state->serial;
    QObject::connect(
        s.widget.data(), &QMenu::aboutToHide, s.widget.data(),
        [hwnd, serial] { pm::controls::postMenuDismissal(hwnd, serial); }, Qt::QueuedConnection);

    if (local) {
        place = ownerTop->mapToGlobal(keptInside(*local, s.widget->sizeHint(), ownerTop->size()));
    }
    QAction* atAction = onItem ? s.actions[onItem] : nullptr;
    s.widget->popup(place, atAction);
    if (selected && s.actions.count(selected)) {
        s.widget->setActiveAction(s.actions[selected]);
    }
    if (!s.widget->isVisible()) {
        delete s.widget.data();
        s.menu = NULLHANDLE;
        return false;
    }
    return true;
}

void popupMenuChanged(pm::core::Window& menu) {
    Showing& s = showing();
    const pm::controls::MenuState* state = pm::controls::menuState(menu.hwnd);
    if (s.menu == menu.hwnd && s.widget && state) {
        refresh(state->items, s.actions);
    }
}

void hidePopupMenu(pm::core::Window& menu) {
    Showing& s = showing();
    if (s.menu != menu.hwnd || !s.widget) {
        return;
    }
    // Deleting the menu also drops its queued word of closing.
    s.widget->hide();
    delete s.widget.data();
    s.actions.clear();
    s.menu = NULLHANDLE;
}

} // namespace pm::qt
