// The desktop's file dialog (Qt's, or the desktop's own through Qt's platform
// theme), shown without a loop of its own: the core's modal loop runs while
// it is open, and its answer goes back through endFileDialog.
//
// The dialog is not a Qt child of its owner's window: the core disables the
// owner while the dialog is up, and a disabled parent would disable the
// dialog too. It stays in front of the owner as its transient window instead.
#include "core/file_dialog.h"
#include "core/layer_access.h"
#include "qt/peer.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <map>

namespace pm::qt {

namespace {

std::map<HWND, QPointer<QFileDialog>>& openDialogs() {
    static std::map<HWND, QPointer<QFileDialog>> dialogs;
    return dialogs;
}

QWidget* ownerWindow(HWND owner) {
    const pm::core::Window* w = pm::core::rawWindow(pm::core::topLevelOf(owner));
    Peer* peer = w ? peerOf(*w) : nullptr;
    return peer ? peer->widget()->window() : nullptr;
}

// Centred on its owner, or on the screen, and kept on the screen: an owner
// smaller than the dialog near the screen's edge must not push it off.
void centre(QFileDialog& fd, QWidget* over) {
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->availableGeometry() : QRect();
    const QRect area = over && over->isVisible() ? over->frameGeometry() : screenArea;
    if (!area.isValid()) {
        return;
    }
    const QSize size = fd.sizeHint().expandedTo(fd.minimumSizeHint());
    QPoint at = area.center() - QPoint(size.width() / 2, size.height() / 2);
    if (screenArea.isValid()) {
        at.setX(std::clamp(at.x(), screenArea.left(),
                           std::max(screenArea.left(), screenArea.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), screenArea.top(),
                           std::max(screenArea.top(), screenArea.bottom() + 1 - size.height())));
    }
    fd.move(at);
}

} // namespace

bool showDesktopFileDialog(HWND dialog, const pm::core::FileDialogRequest& r) {
    QWidget* owner = ownerWindow(r.owner);
    auto* fd = new QFileDialog(nullptr, qtText(r.title), QFile::decodeName(r.folder.c_str()));
    fd->setAttribute(Qt::WA_DeleteOnClose);
    fd->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd->setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString filter = QFile::decodeName(r.filter.c_str());
    if (filter != QLatin1String("*")) {
        fd->setNameFilters({filter, QFileDialog::tr("All files (*)")});
    }
    if (!r.okButton.empty()) {
        fd->setLabelText(QFileDialog::Accept, qtText(r.okButton));
    }
    if (!r.fileName.empty()) {
        fd->selectFile(QFile::decodeName(r.fileName.c_str()));
    }
    if (owner) {
        fd->winId(); // makes the window, so that it can stand in front of its owner
        if (fd->windowHandle() && owner->windowHandle()) {
            fd->windowHandle()->setTransientParent(owner->windowHandle());
        }
    }
    if (r.centre) {
        centre(*fd, owner);
    }
    QObject::connect(fd, &QFileDialog::finished, fd, [dialog, fd](int result) {
        if (openDialogs().erase(dialog) == 0) {
            return; // taken away by the core
        }
        const QStringList files = fd->selectedFiles();
        std::optional<std::string> chosen;
        if (result == QDialog::Accepted && !files.isEmpty()) {
            chosen = QFile::encodeName(files.front()).toStdString();
        }
        pm::core::endFileDialog(dialog, chosen);
    });
    openDialogs()[dialog] = fd;
    fd->show();
    fd->raise();
    fd->activateWindow();
    return true;
}

void closeDesktopFileDialog(HWND dialog) {
    auto it = openDialogs().find(dialog);
    if (it == openDialogs().end()) {
        return;
    }
    QPointer<QFileDialog> fd = it->second;
    openDialogs().erase(it);
    if (fd) {
        fd->close(); // deletes it
    }
}

} // namespace pm::qt
