// Drags from other programs. The desktop's drag protocol delivers a list of
// URIs; a drag of local files reaches our windows exactly as a drag of ours
// does (DM_DRAGOVER, DM_DRAGLEAVE, DM_DROP), with a DRAGINFO that names no
// source window and one item per file: its folder, with the trailing "/", as
// the container name and its name as the source name. Anything else (text,
// a web address, a file on another host) is no file of this machine, and is
// refused without troubling the window under the pointer.
//
// The other program waits for each answer, so the questions are sent while
// the loop waits for input; the drop itself is put on the input queue, so
// that a target that opens a message box does not hold the other program.
#include "core/logging.h"
#include "core/state.h"
#include "pm/drag.h"
#include "pm/win.h"

#include <QByteArray>
#include <QSysInfo>
#include <QUrl>

#include <optional>

namespace pm::core {

namespace {

constexpr const char* kFileType = "DRT_UNKNOWN";
constexpr const char* kFileRenderings = "<DRM_OS2FILE,DRF_UNKNOWN>";

struct LocalFile {
    std::string folder; // with its trailing "/"
    std::string name;
};

std::optional<LocalFile> localFile(const std::string& uri) {
    const QUrl url(QString::fromUtf8(uri.c_str()), QUrl::TolerantMode);
    if (!url.isValid() || !url.isLocalFile()) {
        return std::nullopt;
    }
    const QString host = url.host();
    if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0 &&
        host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0) {
        return std::nullopt; // a file of another machine
    }
    // The path alone: a host named here is this machine. Its bytes are
    // decoded as they were sent, not as UTF-8: a name in another encoding
    // must still name the file on the disk.
    std::string path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8()).toStdString();
    if (path.empty() || path.front() != '/') {
        return std::nullopt;
    }
    // A folder is named by its own name, not by an empty one after its "/".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    const std::size_t slash = path.rfind('/');
    return LocalFile{path.substr(0, slash + 1), path.substr(slash + 1)};
}

// One item per file, or none when the drag carries anything but local files.
PDRAGINFO makeDraginfo(const std::vector<std::string>& uris) {
    if (uris.empty() || uris.size() > 0xFFFF) {
        return nullptr;
    }
    std::vector<LocalFile> files;
    for (const std::string& uri : uris) {
        std::optional<LocalFile> f = localFile(uri);
        if (!f) {
            return nullptr;
        }
        files.push_back(std::move(*f));
    }
    const PDRAGINFO info = DrgAllocDraginfo(static_cast<ULONG>(files.size()));
    if (!info) {
        return nullptr;
    }
    info->hwndSource = NULLHANDLE;
    for (std::size_t i = 0; i < files.size(); ++i) {
        DRAGITEM item{};
        item.hwndItem = NULLHANDLE;
        item.ulItemID = 0;
        item.hstrType = DrgAddStrHandle(kFileType);
        item.hstrRMF = DrgAddStrHandle(kFileRenderings);
        item.hstrContainerName = DrgAddStrHandle(files[i].folder.c_str());
        item.hstrSourceName = DrgAddStrHandle(files[i].name.c_str());
        item.hstrTargetName = DrgAddStrHandle(files[i].name.c_str());
        DrgSetDragitem(info, &item, sizeof(item), static_cast<ULONG>(i));
    }
    return info;
}

// Frees a DRAGINFO of ours and its texts, unless a target freed it already.
void freeDraginfo(PDRAGINFO info, HSTR mark) {
    const PDRAGITEM first = DrgQueryDragitemPtr(info, 0);
    if (!first || first->hstrType != mark) {
        return;
    }
    const ULONG n = DrgQueryDragitemCount(info);
    for (ULONG i = 0; i < n; ++i) {
        const PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        for (HSTR h : {item->hstrType, item->hstrRMF, item->hstrContainerName, item->hstrSourceName,
                       item->hstrTargetName}) {
            DrgDeleteStrHandle(h);
        }
    }
    DrgFreeDraginfo(info);
}

HSTR markOf(PDRAGINFO info) {
    const PDRAGITEM first = DrgQueryDragitemPtr(info, 0);
    return first ? first->hstrType : NULLHANDLE;
}

MPARAM pointParam(POINTL pt) {
    return MPFROM2SHORT(static_cast<USHORT>(static_cast<SHORT>(pt.x)),
                        static_cast<USHORT>(static_cast<SHORT>(pt.y)));
}

void leaveWindow(ForeignDragState& f) {
    if (f.over != NULLHANDLE && rawWindow(f.over)) {
        WinSendMsg(f.over, DM_DRAGLEAVE, MPFROMP(f.info), MPVOID);
    }
    f.over = NULLHANDLE;
    f.asked = false;
    f.accepted = false;
}

// Ends the drag in hand, if any; the DRAGINFO of a drop whose DM_DROP has
// been handled by now goes with it.
void endDrag(ForeignDragState& f) {
    leaveWindow(f);
    freeDraginfo(f.info, f.infoMark);
    freeDraginfo(f.dropped, f.droppedMark);
    f = ForeignDragState{};
}

// The drag of these URIs, begun anew when it carries others.
ForeignDragState& dragOf(const std::vector<std::string>& uris) {
    ForeignDragState& f = state().foreignDrag;
    if (!f.underWay || f.uris != uris) {
        endDrag(f);
        f.underWay = true;
        f.uris = uris;
        f.info = makeDraginfo(uris);
        f.infoMark = markOf(f.info);
    }
    return f;
}

MRESULT refusal() {
    return MRFROM2SHORT(DOR_NODROP, 0);
}

} // namespace

MRESULT foreignDragOver(HWND under, POINTL pt, const std::vector<std::string>& uris) {
    if (state().drag.active) {
        return refusal(); // a drag of ours has the pointer
    }
    ForeignDragState& f = dragOf(uris);
    if (!f.info) {
        return f.reply = refusal();
    }
    if (under != f.over) {
        leaveWindow(f);
    }
    if (f.asked && under == f.over && pt.x == f.at.x && pt.y == f.at.y) {
        return f.reply; // the same question again: enter and move at one place
    }
    f.over = NULLHANDLE;
    f.asked = false;
    f.accepted = false;
    f.reply = refusal();
    if (under == NULLHANDLE || !acceptsInput(under)) {
        return f.reply;
    }
    f.over = under;
    f.at = pt;
    const PDRAGINFO info = f.info;
    info->xDrop = static_cast<SHORT>(pt.x);
    info->yDrop = static_cast<SHORT>(pt.y);
    const MRESULT reply = WinSendMsg(under, DM_DRAGOVER, MPFROMP(info), pointParam(pt));
    // The window may have been destroyed, or the drag ended, while it answered.
    if (f.info == info && f.over == under && rawWindow(under)) {
        f.reply = reply;
        f.asked = true;
        f.accepted = SHORT1FROMMR(reply) == DOR_DROP;
    }
    qCDebug(lcDrag, "other program's drag of %zu item(s) over %#lx at (%ld, %ld): %s", uris.size(),
            static_cast<unsigned long>(under), static_cast<long>(pt.x), static_cast<long>(pt.y),
            SHORT1FROMMR(reply) == DOR_DROP ? "can drop" : "refused");
    return reply;
}

void foreignDragLeave() {
    ForeignDragState& f = state().foreignDrag;
    leaveWindow(f);
}

bool foreignDrop(HWND under, POINTL pt, const std::vector<std::string>& uris) {
    foreignDragOver(under, pt, uris); // asks first where it was not asked yet
    ForeignDragState& f = state().foreignDrag;
    if (!f.underWay || !f.info || !f.accepted || f.over != under || !rawWindow(under)) {
        qCDebug(lcDrag, "other program's drop on %#lx refused", static_cast<unsigned long>(under));
        endDrag(f);
        return false;
    }
    qCDebug(lcDrag, "other program's drop on %#lx taken", static_cast<unsigned long>(under));
    const PDRAGINFO info = f.info;
    const HSTR mark = f.infoMark;
    f.info = nullptr;
    f.over = NULLHANDLE;
    endDrag(f);
    f.dropped = info;
    f.droppedMark = mark;
    postInput(under, DM_DROP, MPFROMP(info), pointParam(pt));
    return true;
}

} // namespace pm::core
