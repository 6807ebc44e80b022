// WinFileDlg: the desktop's file dialog, run as a modal dialog of ours. The
// dialog is represented in the layer by an object window with a dialog
// state, so that it runs the same modal loop as every other dialog: posted
// messages, program ends and timer ticks of all windows go on while it is
// open, and a quit ends it. The display shows the real dialog beside that
// loop; its answer comes back as a message on the queue.
#include "core/file_dialog.h"

#include "core/state.h"
#include "pm/dos.h"
#include "pm/file_dialog.h"
#include "pm/win.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace pm::core {

namespace {

struct FileDialogState : ControlState {
    FileDialogRequest request;
    std::optional<std::string> chosen;
    bool answered = false;
};

FileDialogState* dialogState(HWND hwnd) {
    Window* w = rawWindow(hwnd);
    return w && w->dialog ? dynamic_cast<FileDialogState*>(w->control.get()) : nullptr;
}

MRESULT fileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND:
        WinDismissDlg(hwnd, SHORT1FROMMP(mp1) == DID_OK ? DID_OK : DID_CANCEL);
        return nullptr;
    case WM_CLOSE:
        WinDismissDlg(hwnd, DID_CANCEL);
        return nullptr;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

bool isDriveSpec(const std::string& s) {
    return s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

bool hasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

std::string currentFolder() {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string("/") : here.string();
}

// The folder, filter and first name a FILEDLG asks for. A drive goes through
// the drive map; a folder that does not resolve to a directory (a drive with
// no mapping, a folder that is gone) opens the current directory instead, so
// that the user can still look for the file.
FileDialogRequest requestFor(HWND owner, const FILEDLG& fd) {
    FileDialogRequest r;
    r.owner = owner;
    r.title = fd.pszTitle ? fd.pszTitle : "";
    r.okButton = fd.pszOKButton ? fd.pszOKButton : "";
    r.save = (fd.fl & FDS_SAVEAS_DIALOG) && !(fd.fl & FDS_OPEN_DIALOG);
    r.centre = fd.fl & FDS_CENTER;

    const std::string full(fd.szFullFile, strnlen(fd.szFullFile, sizeof fd.szFullFile));
    const std::size_t cut = full.find_last_of("\\/");
    std::string folderPart = cut == std::string::npos ? std::string() : full.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? full : full.substr(cut + 1);
    if (cut == std::string::npos && isDriveSpec(name)) {
        folderPart = name.substr(0, 2);
        name = name.substr(2);
    }
    if (hasWildcard(name)) {
        // "*.*" means every file; Linux names need no dot.
        r.filter = name == "*.*" ? "*" : name;
    } else {
        r.filter = "*";
        r.fileName = name;
    }

    std::string folder;
    if (isDriveSpec(folderPart)) {
        folder = pm::dos::hostPath(folderPart.size() == 2 ? folderPart + "\\" : folderPart);
    } else if (fd.pszIDrive && isDriveSpec(fd.pszIDrive)) {
        const std::string drive(fd.pszIDrive, 2);
        const bool rooted = !folderPart.empty() && (folderPart[0] == '\\' || folderPart[0] == '/');
        folder = pm::dos::hostPath(drive + (rooted ? "" : "\\") + folderPart);
    } else if (!folderPart.empty()) {
        folder = pm::dos::hostPath(folderPart);
    }
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        folder = currentFolder();
    }
    r.folder = std::filesystem::absolute(folder, ec).lexically_normal().string();
    if (r.folder.size() > 1 && r.folder.back() == '/') {
        r.folder.pop_back();
    }
    return r;
}

} // namespace

void endFileDialog(HWND dialog, const std::optional<std::string>& chosen) {
    FileDialogState* st = dialogState(dialog);
    if (!st || st->answered) {
        return;
    }
    st->answered = true;
    st->chosen = chosen;
    WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(chosen ? DID_OK : DID_CANCEL),
               MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

HWND openFileDialog() {
    const auto& stack = state().modalStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (FileDialogState* st = dialogState(*it); st && !st->answered) {
            return *it;
        }
    }
    return NULLHANDLE;
}

} // namespace pm::core

using namespace pm::core;

HWND WinFileDlg(HWND, HWND hwndOwner, PFILEDLG pfild) {
    LayerState& s = state();
    if (!s.initialized || !s.queueCreated || !pfild) {
        return NULLHANDLE;
    }
    pfild->lReturn = 0;
    if (pfild->cbSize != sizeof(FILEDLG)) {
        pfild->lSRC = FDS_ERR_INVALID_SIZE;
        return NULLHANDLE;
    }
    pfild->lSRC = FDS_SUCCESSFUL;
    const HWND owner = rawWindow(hwndOwner) ? hwndOwner : NULLHANDLE;
    const HWND dlg = WinCreateWindow(HWND_OBJECT, WC_FRAME, "", 0, 0, 0, 0, 0, owner, HWND_TOP, 0,
                                     nullptr, nullptr);
    if (!dlg) {
        return NULLHANDLE;
    }
    Window* dw = rawWindow(dlg);
    dw->dialog = std::make_unique<DialogState>();
    dw->dialog->focusOnEntry = WinQueryFocus(HWND_DESKTOP);
    auto st = std::make_unique<FileDialogState>();
    st->request = requestFor(owner, *pfild);
    const FileDialogRequest request = st->request;
    dw->control = std::move(st);
    dw->proc = fileDialogProc;

    bool shown = false;
    if (s.fileDialogHook) {
        s.fileDialogHook(dlg, request);
        shown = true;
    } else if (s.backend) {
        shown = s.backend->showFileDialog(dlg, request);
    }
    if (!shown) {
        WinDestroyWindow(dlg);
        return NULLHANDLE;
    }

    // The owner takes no input while its file dialog is up.
    const HWND ownerFrame = topLevelOf(owner);
    const bool disableOwner = ownerFrame && WinIsWindowEnabled(ownerFrame);
    if (disableOwner) {
        WinEnableWindow(ownerFrame, FALSE);
    }
    const ULONG result = runModalLoop(dlg);
    if (disableOwner) {
        WinEnableWindow(ownerFrame, TRUE);
    }

    FileDialogState* done = dialogState(dlg);
    if (done && !done->answered && s.backend && !s.fileDialogHook) {
        s.backend->closeFileDialog(dlg); // the loop ended without the user
    }
    pfild->lReturn = DID_CANCEL;
    if (result == DID_OK && done && done->chosen) {
        const std::string& path = *done->chosen;
        if (path.size() < sizeof pfild->szFullFile) {
            std::memcpy(pfild->szFullFile, path.c_str(), path.size() + 1);
            pfild->lReturn = DID_OK;
        } else {
            pfild->lSRC = FDS_ERR_PATH_TOO_LONG;
        }
    }
    WinDestroyWindow(dlg);
    return dlg;
}
