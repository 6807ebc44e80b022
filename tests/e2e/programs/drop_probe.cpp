// A small program of the layer's own for end-to-end tests of drag and drop:
// a dialog with a list that takes every drag, and writes what it gets to the
// file named by its argument, one line each:
//   drop cditem=N source=none|ours             a drop on the list
//   item HWNDITEM ID TYPE RMF CONTAINER SOURCE  each item of that drop
//   dragged taken=none|list                     a drag of its own, begun on
//                                               the list, has ended
#include "pm/container.h"
#include "pm/display.h"
#include "pm/drag.h"
#include "pm/resources.h"
#include "pm/win.h"

#include <array>
#include <fstream>
#include <string>

namespace {

constexpr ULONG kDialog = 100;
constexpr ULONG kList = 101;

const pm::ResourceSet& resources() {
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        s.dialogs[kDialog] = pm::DlgTemplate{{
            {WC_FRAME,
             "Drop probe",
             WS_VISIBLE | FS_DLGBORDER,
             static_cast<USHORT>(kDialog),
             20,
             20,
             200,
             120,
             {},
             FCF_TITLEBAR | FCF_SYSMENU},
            {WC_CONTAINER, "", WS_VISIBLE | WS_TABSTOP | CCS_SINGLESEL, static_cast<USHORT>(kList),
             6, 6, 188, 108},
        }};
        return s;
    }();
    return set;
}

std::string g_logPath;

void note(const std::string& line) {
    std::ofstream(g_logPath, std::ios::app) << line << '\n';
}

std::string text(HSTR h) {
    std::array<char, 256> buf{};
    DrgQueryStrName(h, buf.size(), buf.data());
    return buf.data();
}

void noteDrop(HWND dlg, const CNRDRAGINFO& data) {
    const PDRAGINFO info = data.pDragInfo;
    note("drop cditem=" + std::to_string(info->cditem) +
         " source=" + (info->hwndSource == NULLHANDLE ? "none" : "ours"));
    for (ULONG i = 0; i < DrgQueryDragitemCount(info); ++i) {
        const PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        note("item " + std::to_string(item->hwndItem) + " " + std::to_string(item->ulItemID) + " " +
             text(item->hstrType) + " " + text(item->hstrRMF) + " " +
             text(item->hstrContainerName) + " " + text(item->hstrSourceName));
        if (item->hwndItem != NULLHANDLE && item->hwndItem == dlg) {
            DrgSendTransferMsg(item->hwndItem, DM_ENDCONVERSATION, MPFROMLONG(item->ulItemID),
                               MPFROMLONG(DMFL_TARGETSUCCESSFUL));
        }
    }
}

// A drag of the probe's own, described as a list editor describes a record.
void dragOwn(HWND dlg) {
    const PDRAGINFO info = DrgAllocDraginfo(1);
    if (!info) {
        return;
    }
    DRAGITEM item{};
    item.hwndItem = dlg;
    item.ulItemID = 99;
    item.hstrType = DrgAddStrHandle("Plain Text");
    item.hstrRMF = DrgAddStrHandle("<DRM_OBJECT,DRF_OWNERDISPLAY>");
    item.hstrContainerName = DrgAddStrHandle("Probe");
    item.hstrSourceName = DrgAddStrHandle("Probe");
    item.hstrTargetName = DrgAddStrHandle("Probe");
    DrgSetDragitem(info, &item, sizeof(item), 0);
    const HWND taken = DrgDrag(dlg, info, nullptr, 0, VK_ENDDRAG, nullptr);
    DrgFreeDraginfo(info);
    note(std::string("dragged taken=") + (taken == NULLHANDLE ? "none" : "list"));
}

MRESULT ProbeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL && SHORT1FROMMP(mp1) == kList) {
        switch (SHORT2FROMMP(mp1)) {
        case CN_INITDRAG:
            dragOwn(hwnd);
            return nullptr;
        case CN_DRAGAFTER:
            return MRFROM2SHORT(DOR_DROP, DO_COPY);
        case CN_DROP:
            noteDrop(hwnd, *static_cast<PCNRDRAGINFO>(PVOIDFROMMP(mp2)));
            return nullptr;
        default:
            break;
        }
    }
    if (msg == DM_ENDCONVERSATION) {
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    g_logPath = argv[1];
    pm::useQtDisplay();
    const pm::ResourceModule module(resources());
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    const HWND dlg =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, ProbeProc, NULLHANDLE, kDialog, nullptr);
    WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
