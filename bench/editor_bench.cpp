// The list editor with ten events: from the main panel's command to the
// first drawing of the editor's list, against a plain Qt dialog that shows a
// ten-row tree view; and Save of the ten events, written beside the old file
// and renamed over it, in a folder on tmpfs (where fsync costs nothing) and
// in one on the disk (where it does).
#include "common/app_globals.h"
#include "common/icon_pointers.h"
#include "editor/edit_dialog.h"
#include "editor/editor_state.h"
#include "events/event_container.h"
#include "events/event_data.h"
#include "pm/display.h"
#include "pm/win.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"
#include "shell/main_panel.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 31;
constexpr int kSaves = 201;

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MicrosSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Ten events of every kind the list shows, written as STARTUP.DAT.
void WriteTenEvents() {
    const ULONG categories[] = {1, 2, 3, 4, 7, 15, 0, 1, 2, 4};
    EventMode = EVENTMODE_STARTUP;
    for (USHORT i = 0; i < MAX_EVENTS; ++i) {
        auto* e = new EVENTDATA{};
        std::snprintf(e->Description, sizeof e->Description, "Event %u", i + 1U);
        std::strcpy(e->PathAndFile, i % 3 == 0 ? "/bin/sh" : "*");
        e->ProgCat = categories[i];
        e->ItemStart = i % 2 ? ITEMSTART_WAIT : ITEMSTART_DELAY;
        e->EnabledEvent = i == 4 ? 1 : 0;
        EventData[i] = e;
    }
    TotalEvents = MAX_EVENTS;
    PSZ titles[MAX_EVENTS];
    for (USHORT i = 0; i < MAX_EVENTS; ++i) {
        titles[i] = EventData[i]->Description;
    }
    std::size_t next = 0;
    SaveEvents(HWND_DESKTOP,
               [&]() -> PCSZ { return next < MAX_EVENTS ? titles[next++] : nullptr; });
    FreeEventTable();
}

// Notes the first drawing of one widget, chosen by a test of its own.
class FirstPaint : public QObject {
  public:
    template <typename Match> void arm(Match match) {
        match_ = match;
        seen_ = false;
    }
    bool seen() const { return seen_; }
    Clock::time_point at() const { return at_; }
    std::function<void()> onSeen;

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (!seen_ && ev->type() == QEvent::Paint && match_ && match_(obj)) {
            at_ = Clock::now();
            seen_ = true;
            if (onSeen) {
                onSeen();
            }
        }
        return false;
    }

  private:
    std::function<bool(QObject*)> match_;
    bool seen_ = false;
    Clock::time_point at_;
};

double EditorFirstPaint(HWND panel, FirstPaint& paint) {
    paint.arm([](QObject* obj) {
        const HWND list = hWndEditDlg ? WinWindowFromID(hWndEditDlg, ID_EVENT_CONTAINER) : 0;
        const QVariant v = obj->property("pmHwnd");
        return list && v.isValid() && v.toUInt() == list;
    });
    // Once the list has been drawn the editor is left, without writing; the
    // message wakes its loop to see that it has ended.
    paint.onSeen = [] {
        WinDismissDlg(hWndEditDlg, IDM_EXIT);
        WinPostMsg(hWndEditDlg, WM_NULL, MPVOID, MPVOID);
    };
    const auto t0 = Clock::now();
    WinSendMsg(panel, WM_COMMAND, MPFROMSHORT(ID_MAIN_STARTUP), MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
    paint.onSeen = nullptr;
    return paint.seen() ? std::chrono::duration<double, std::micro>(paint.at() - t0).count() : -1;
}

double QtDialogFirstPaint(FirstPaint& paint) {
    const auto t0 = Clock::now();
    QDialog dialog;
    dialog.setWindowTitle("Manage STARTUP Events");
    dialog.resize(534, 262);
    auto* view = new QTreeView(&dialog);
    view->setGeometry(12, 14, 428, 216);
    auto* model = new QStandardItemModel(0, 4, view);
    model->setHorizontalHeaderLabels({"Icon", "Title", "Start Protocol", "Enabled"});
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (int i = 0; i < 10; ++i) {
        QList<QStandardItem*> row;
        row << new QStandardItem(icon, "") << new QStandardItem(QString("Event %1").arg(i + 1))
            << new QStandardItem(icon, "") << new QStandardItem(icon, "");
        model->appendRow(row);
    }
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setIconSize(QSize(32, 32));
    view->setCurrentIndex(model->index(0, 1));
    QWidget* viewport = view->viewport();
    paint.arm([viewport](QObject* obj) { return obj == viewport; });
    // Run modally, as the editor is, and left once the list has been drawn:
    // after that paint, so that Qt does not flush a window already hidden.
    paint.onSeen = [&dialog] {
        QMetaObject::invokeMethod(
            &dialog, [&dialog] { dialog.done(0); }, Qt::QueuedConnection);
    };
    dialog.exec();
    paint.onSeen = nullptr;
    return paint.seen() ? std::chrono::duration<double, std::micro>(paint.at() - t0).count() : -1;
}

// Saves the ten events of an open editor in `folder`, kSaves times.
double SaveMicros(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    WriteTenEvents();
    std::vector<double> times;
    // The editor runs the saves from inside its loop, as Save does.
    struct Saves {
        std::vector<double>* times;
    } saves{&times};
    static Saves* current = nullptr;
    current = &saves;
    auto proc = [](HWND hWnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == 0x7001) {
            for (int i = 0; i < kSaves; ++i) {
                const auto t0 = Clock::now();
                SaveEvents(hWnd, ContainerTitles(hWnd));
                current->times->push_back(MicrosSince(t0));
            }
            WinDismissDlg(hWnd, IDM_EXIT);
            return MRFROMLONG(0);
        }
        const MRESULT r = EditControl(hWnd, msg, mp1, mp2);
        if (msg == WM_INITDLG) {
            WinPostMsg(hWnd, WM_COMMAND, MPFROMSHORT(0x7001), MPVOID);
        }
        return r;
    };
    EventMode = EVENTMODE_STARTUP;
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, proc, NULLHANDLE, DLG_EDIT, nullptr);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    return times.empty() ? -1 : Median(times);
}

} // namespace

int main() {
    // The layer makes the application, on the platform bench/run chose, with
    // the settings the program runs with; the plain dialog shares them.
    pm::useQtDisplay();
    static pm::ResourceModule module(tavrel::resources());
    hAB = WinInitialize(0);
    hMQ = WinCreateMsgQueue(hAB, 0);
    FirstPaint paint;
    qApp->installEventFilter(&paint);

    const auto folder = std::filesystem::temp_directory_path() /
                        ("tavrel-editor-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    WriteTenEvents();
    const HWND panel =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, MainControl, NULLHANDLE, DLG_MAIN, nullptr);
    WinShowWindow(panel, TRUE);

    std::vector<double> editor;
    std::vector<double> qt;
    // Alternating, after one of each to warm up, so both see the same machine.
    EditorFirstPaint(panel, paint);
    QtDialogFirstPaint(paint);
    for (int run = 0; run < kRuns; ++run) {
        editor.push_back(EditorFirstPaint(panel, paint));
        qt.push_back(QtDialogFirstPaint(paint));
    }
    WinDestroyWindow(panel);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);

    const double e = Median(editor);
    const double q = Median(qt);
    std::printf("list editor, 10 events: command to first drawing of the list (median of %d)"
                "\t%.0f\tus\t-\n",
                kRuns, e);
    std::printf("plain Qt dialog, 10-row tree view: creation to first drawing, modal (median of %d)"
                "\t%.0f\tus\t-\n",
                kRuns, q);
    std::printf("list editor first drawing / plain Qt dialog\t%.2f\tx\t<= 1.2\n", e / q);

    const double tmpfs = SaveMicros("/dev/shm/tavrel-editor-bench-" + std::to_string(getpid()));
    const double disk = SaveMicros(std::filesystem::temp_directory_path() /
                                   ("tavrel-editor-save-" + std::to_string(getpid())));
    std::printf("Save, 10 events, write and rename on tmpfs, fsync free (median of %d)"
                "\t%.0f\tus\t< 5000\n",
                kSaves, tmpfs);
    std::printf("Save, 10 events, write, fsync and rename on disk (median of %d)\t%.0f\tus\t-\n",
                kSaves, disk);
    std::printf("Save, 10 events: what fsync on disk adds\t%.0f\tus\t-\n", disk - tmpfs);

    WinDestroyMsgQueue(hMQ);
    WinTerminate(hAB);
    return 0;
}
