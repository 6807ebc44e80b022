#include "common/subclassing.h"

#include <map>

namespace {

std::map<HWND, PFNWP>& OwnProcs() {
    static std::map<HWND, PFNWP> Procs;
    return Procs;
}

} // namespace

void Subclass(HWND hWnd, PFNWP pfnwp) {
    const PFNWP Own = WinSubclassWindow(hWnd, pfnwp);
    if (Own) {
        OwnProcs()[hWnd] = Own;
    }
}

MRESULT CallOwnProc(HWND hWnd, ULONG Msg, MPARAM mp1, MPARAM mp2) {
    const auto Found = OwnProcs().find(hWnd);
    if (Found == OwnProcs().end()) {
        return WinDefWindowProc(hWnd, Msg, mp1, mp2);
    }
    const PFNWP Own = Found->second;
    if (Msg == WM_DESTROY) {
        OwnProcs().erase(Found);
    }
    return Own(hWnd, Msg, mp1, mp2);
}

void ResetSubclassing(void) {
    OwnProcs().clear();
}
