// Another program for end-to-end tests of drag and drop, as a file manager
// would be: a window that starts a drag of the files named on its command
// line (text/uri-list, over the desktop's drag protocol) when the mouse is
// pressed in it, and that writes to a log whatever a drag over it offers.
//   file_drag_source LOG X Y FILE...
// The window is placed at X, Y; the log gets one line per event:
//   offered FORMAT,FORMAT...   a drag entered the window
//   answer ACTION              the window under its own drag answered anew
//   dragged ACTION             its own drag ended (copy, move, link or none)
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

namespace {

class Source final : public QWidget {
  public:
    Source(QString log, QList<QUrl> urls) : log_(std::move(log)), urls_(std::move(urls)) {
        setWindowTitle("Drag source");
        setAcceptDrops(true);
        resize(200, 150);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            return;
        }
        auto* drag = new QDrag(this);
        auto* files = new QMimeData;
        files->setUrls(urls_);
        drag->setMimeData(files);
        QObject::connect(drag, &QDrag::actionChanged, this,
                         [this](Qt::DropAction a) { note("answer " + actionName(a)); });
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        note("dragged " + actionName(done));
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->source() == this) {
            return;
        }
        note("offered " + e->mimeData()->formats().join(','));
        e->acceptProposedAction();
    }

  private:
    static QString actionName(Qt::DropAction a) {
        return a == Qt::CopyAction   ? "copy"
               : a == Qt::MoveAction ? "move"
               : a == Qt::LinkAction ? "link"
                                     : "none";
    }
    void note(const QString& line) {
        QFile f(log_);
        if (f.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream(&f) << line << '\n';
        }
    }
    QString log_;
    QList<QUrl> urls_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        return 2;
    }
    QList<QUrl> urls;
    for (qsizetype i = 4; i < args.size(); ++i) {
        urls.append(QUrl::fromLocalFile(args[i]));
    }
    Source window(args[1], urls);
    window.move(args[2].toInt(), args[3].toInt());
    window.show();
    return app.exec();
}
