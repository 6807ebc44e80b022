// The display's part of drags from other programs. A file manager's drag
// arrives over the desktop's drag protocol (XDND) as Qt's drag events at one
// of our top-level windows; the core asks the window under the pointer and
// its answer goes back to the other program: DOR_DROP accepts, with a copy,
// anything else refuses. The drop is answered the same way.
//
// The events are taken before any widget of ours sees them, so that an entry
// field does not paste a dropped file name by itself: the window decides.
// Drags that start within this program are Qt's own (text in an MLE) and
// are left to it; a drag of records runs in DrgDrag and never leaves here.
#include "qt/foreign_drops.h"

#include "core/layer_access.h"
#include "pm/drag.h"
#include "qt/drag_tracking.h"
#include "qt/peer.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

namespace pm::qt {

namespace {

// The entries of the drag's text/uri-list, as sent; none when it has none.
std::vector<std::string> urisOf(const QMimeData* data) {
    std::vector<std::string> uris;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            uris.push_back(url.toEncoded().toStdString());
        }
    }
    return uris;
}

void answer(QDropEvent* e, bool take) {
    if (!take) {
        e->ignore();
        return;
    }
    if (e->possibleActions() & Qt::CopyAction) {
        e->setDropAction(Qt::CopyAction);
    }
    e->accept();
}

bool isOurs(const QWidget* top) {
    return top && widgetWindow(top) != NULLHANDLE;
}

} // namespace

void ForeignDrops::acceptDrops(QWidget* top) {
    top->setAcceptDrops(true);
}

bool ForeignDrops::eventFilter(QObject* target, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
        type != QEvent::Drop) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget || !isOurs(widget->window())) {
        return false;
    }
    if (type == QEvent::DragLeave) {
        pm::core::foreignDragLeave();
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(e); // DragEnter and DragMove are drop events too
    if (drop->source()) {
        return false; // a drag within this program, Qt's own
    }
    const QPoint global = widget->mapToGlobal(drop->position().toPoint());
    const LayerPoint at = layerPointAt(global, widget->window());
    const std::vector<std::string> uris = urisOf(drop->mimeData());
    if (type == QEvent::Drop) {
        const bool taken = pm::core::foreignDrop(at.hwnd, at.pt, uris);
        answer(drop, taken);
        if (taken) {
            // The keyboard is still with the program the file came from;
            // what the window does with the drop (a title to type) wants it.
            QWidget* top = widget->window();
            top->raise();
            top->activateWindow();
        }
        return true;
    }
    const bool take = SHORT1FROMMR(pm::core::foreignDragOver(at.hwnd, at.pt, uris)) == DOR_DROP;
    if (type == QEvent::DragEnter) {
        // Qt sends a widget that ignores the enter no more moves, yet the
        // window may take the drop at another place: the enter is always
        // taken, and the move that follows it carries the answer.
        drop->setDropAction(take ? Qt::CopyAction : Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    answer(drop, take);
    return true;
}

} // namespace pm::qt
