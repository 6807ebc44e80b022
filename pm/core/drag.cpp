// The drag and drop services. DrgDrag is a modal loop like a dialog's: it
// dispatches every window's messages in queue order and takes the drag input
// that the display (or the test driver) puts on the input queue, asking the
// window under the pointer whether it takes the drop.
#include "pm/drag.h"

#include "core/logging.h"
#include "core/state.h"
#include "pm/win.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace pm::core {

// Each coordinate travels as one 16-bit half of mp1. Going through SHORT first keeps the sign: x =
// -5 is stored as 0xFFFB, and DrgDrag's cast back to SHORT gives -5 again.
void postDragPointer(HWND under, POINTL pt, DragPointerEvent what) {
    postInput(under, WM_DRAGPOINTER,
              MPFROM2SHORT(static_cast<USHORT>(static_cast<SHORT>(pt.x)),
                           static_cast<USHORT>(static_cast<SHORT>(pt.y))),
              MPFROMSHORT(what));
}

namespace {

// A handle is the string's index plus one, so the first is 1 and NULLHANDLE never names a string.
// A deleted string leaves an empty slot, which answers null like a handle out of range.
std::optional<std::string>* stringOf(HSTR hstr) {
    auto& strings = state().drag.strings;
    if (hstr == NULLHANDLE || hstr > strings.size() || !strings[hstr - 1]) {
        return nullptr;
    }
    return &strings[hstr - 1];
}

// Looks the address up without reading through it, so a pointer already freed or never handed out
// here is turned down before anything touches its memory.
bool known(PDRAGINFO pdinfo) {
    return pdinfo && state().drag.infos.count(pdinfo) != 0;
}

// The items lie directly behind the header in one block, as DrgAllocDraginfo sizes it. The index
// is the caller's to check.
DRAGITEM* items(PDRAGINFO pdinfo) {
    return reinterpret_cast<DRAGITEM*>(reinterpret_cast<std::byte*>(pdinfo) + sizeof(DRAGINFO));
}

MPARAM pointParam(POINTL pt) {
    return MPFROM2SHORT(static_cast<USHORT>(static_cast<SHORT>(pt.x)),
                        static_cast<USHORT>(static_cast<SHORT>(pt.y)));
}

// Clearing `over` makes a second call harmless: it sends nothing. A window destroyed meanwhile is
// forgotten without a message.
void leave(DragState& d, PDRAGINFO pdinfo) {
    if (d.over != NULLHANDLE && rawWindow(d.over)) {
        WinSendMsg(d.over, DM_DRAGLEAVE, MPFROMP(pdinfo), MPVOID);
    }
    d.over = NULLHANDLE;
    d.accepted = false;
}

} // namespace

} // namespace pm::core

using namespace pm::core;

// The same text added twice gets two handles, each deleted on its own.
HSTR DrgAddStrHandle(PCSZ psz) {
    if (!psz) {
        return NULLHANDLE;
    }
    auto& strings = state().drag.strings;
    strings.emplace_back(std::string(psz));
    return static_cast<HSTR>(strings.size());
}

// The slot is emptied but not erased, since erasing would shift the later strings and make their
// handles name other texts.
BOOL DrgDeleteStrHandle(HSTR hstr) {
    std::optional<std::string>* s = stringOf(hstr);
    if (!s) {
        return FALSE;
    }
    s->reset();
    return TRUE;
}

// Returns the characters copied, without the terminator: "ABCDE" into a buffer of 4 leaves "ABC"
// and returns 3.
ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer) {
    const std::optional<std::string>* s = stringOf(hstr);
    if (!s || !pBuffer || cbBuffer == 0) {
        if (pBuffer && cbBuffer > 0) {
            pBuffer[0] = '\0';
        }
        return 0;
    }
    const std::size_t n = std::min<std::size_t>((*s)->size(), cbBuffer - 1);
    std::memcpy(pBuffer, (*s)->data(), n);
    pBuffer[n] = '\0';
    return static_cast<ULONG>(n);
}

// 0 can mean an empty text as well as an unknown handle.
ULONG DrgQueryStrNameLen(HSTR hstr) {
    const std::optional<std::string>* s = stringOf(hstr);
    return s ? static_cast<ULONG>((*s)->size()) : 0;
}

PDRAGINFO DrgAllocDraginfo(ULONG cditem) {
    DragState& d = state().drag;
    // The count must fit the USHORT field `cditem`; a larger one would be cut short there while
    // the block was sized for all of it.
    if (cditem == 0 || cditem > 0xFFFF) {
        return nullptr;
    }
    if (d.allocFailures > 0) {
        --d.allocFailures;
        return nullptr;
    }
    const std::size_t size = sizeof(DRAGINFO) + cditem * sizeof(DRAGITEM);
    // The trailing () zeroes the block, so header fields not set below and items not yet set read
    // as zero.
    std::unique_ptr<std::byte[]> block(new (std::nothrow) std::byte[size]());
    if (!block) {
        return nullptr;
    }
    auto* info = reinterpret_cast<DRAGINFO*>(block.get());
    info->cbDraginfo = static_cast<ULONG>(size);
    info->cbDragitem = sizeof(DRAGITEM);
    info->usOperation = DO_DEFAULT;
    info->cditem = static_cast<USHORT>(cditem);
    // The map takes over the block. Moving the owner does not move the memory, so `info` stays
    // valid until DrgFreeDraginfo.
    d.infos.emplace(info, std::move(block));
    return info;
}

// Strings named by the items are not deleted with the block; they need DrgDeleteStrHandle.
BOOL DrgFreeDraginfo(PDRAGINFO pdinfo) {
    DragState& d = state().drag;
    if (!known(pdinfo)) {
        return FALSE;
    }
    d.infos.erase(pdinfo);
    return TRUE;
}

BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem) {
    if (!known(pdinfo) || !pditem || cbBuffer < sizeof(DRAGITEM) || iItem >= pdinfo->cditem) {
        return FALSE;
    }
    items(pdinfo)[iItem] = *pditem;
    return TRUE;
}

// Points into the block itself: writes through it change the drag's item, and it dies with the
// DRAGINFO.
PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG iItem) {
    if (!known(pdinfo) || iItem >= pdinfo->cditem) {
        return nullptr;
    }
    return &items(pdinfo)[iItem];
}

BOOL DrgQueryDragitem(PDRAGINFO pdinfo, ULONG cbBuffer, PDRAGITEM pditem, ULONG iItem) {
    const PDRAGITEM item = DrgQueryDragitemPtr(pdinfo, iItem);
    if (!item || !pditem || cbBuffer < sizeof(DRAGITEM)) {
        return FALSE;
    }
    *pditem = *item;
    return TRUE;
}

ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo) {
    return known(pdinfo) ? pdinfo->cditem : 0;
}

// Returns the window that was sent DM_DROP, or NULLHANDLE when the drag was refused, cancelled or
// not accepted.
HWND DrgDrag(HWND hwndSource, PDRAGINFO pdinfo, PDRAGIMAGE pdimg, ULONG cdimg, LONG vkTerminate,
             PVOID) {
    LayerState& s = state();
    DragState& d = s.drag;
    if (d.active || !known(pdinfo) || !rawWindow(hwndSource) || vkTerminate != VK_ENDDRAG) {
        return NULLHANDLE;
    }
    pdinfo->hwndSource = hwndSource;
    d.active = true;
    d.source = hwndSource;
    d.over = NULLHANDLE;
    d.accepted = false;
    d.pointer = (cdimg > 0 && pdimg && (pdimg->fl & DRG_ICON)) ? pdimg->hImage : NULLHANDLE;
    qCDebug(lcDrag, "drag from %#lx, %lu item(s)", static_cast<unsigned long>(hwndSource),
            static_cast<unsigned long>(pdinfo->cditem));
    if (s.backend) {
        s.backend->dragStarted(d.pointer);
    }

    HWND taken = NULLHANDLE;
    while (!s.abortLoops) {
        QMSG m{};
        if (!nextMessage(m, true)) {
            break;
        }
        if (m.msg == WM_QUIT) {
            // The drag ends without a drop; the enclosing loop takes the quit.
            s.posted.push_front(m);
            leave(d, pdinfo);
            break;
        }
        // These handlers may destroy any window, including the one under the pointer, hence the
        // repeated rawWindow checks.
        if (m.msg != WM_DRAGPOINTER) {
            WinDispatchMsg(0, &m);
            continue;
        }
        const HWND under = rawWindow(m.hwnd) ? m.hwnd : NULLHANDLE;
        const POINTL pt{static_cast<SHORT>(SHORT1FROMMP(m.mp1)),
                        static_cast<SHORT>(SHORT2FROMMP(m.mp1))};
        const auto what = static_cast<DragPointerEvent>(SHORT1FROMMP(m.mp2));
        // The old window hears DM_DRAGLEAVE before the new one is asked, and its acceptance is
        // cleared so it cannot count for the new one.
        if (under != d.over) {
            leave(d, pdinfo);
        }
        if (what == DragCancelled) {
            leave(d, pdinfo);
            break;
        }
        // Set before the window is asked, so its handler finds the current point in the DRAGINFO
        // too.
        pdinfo->xDrop = static_cast<SHORT>(pt.x);
        pdinfo->yDrop = static_cast<SHORT>(pt.y);
        // Moved over A, then released over B: `over` was just cleared, so B gets DM_DRAGOVER
        // before any DM_DROP. Released over A, its last answer stands.
        if (what == DragMoved || (under != NULLHANDLE && under != d.over)) {
            // A release where no drag-over was asked yet is asked first.
            d.over = under;
            if (under != NULLHANDLE) {
                const MRESULT reply =
                    WinSendMsg(under, DM_DRAGOVER, MPFROMP(pdinfo), pointParam(pt));
                d.accepted = SHORT1FROMMR(reply) == DOR_DROP;
            }
            if (s.backend) {
                s.backend->dragFeedback(d.accepted);
            }
        }
        if (what == DragReleased) {
            // Checked again because the window may have gone while answering DM_DRAGOVER.
            if (d.over != NULLHANDLE && d.accepted && rawWindow(d.over)) {
                taken = d.over;
                d.over = NULLHANDLE;
                d.accepted = false;
                // `active` is still set here, so a DrgDrag called from the drop's handler returns
                // NULLHANDLE.
                WinSendMsg(taken, DM_DROP, MPFROMP(pdinfo), pointParam(pt));
            } else {
                leave(d, pdinfo);
            }
            break;
        }
    }
    if (s.backend) {
        s.backend->dragEnded();
    }
    d.active = false;
    d.source = NULLHANDLE;
    d.over = NULLHANDLE;
    d.accepted = false;
    d.pointer = NULLHANDLE;
    qCDebug(lcDrag, "drag from %#lx ended, dropped on %#lx", static_cast<unsigned long>(hwndSource),
            static_cast<unsigned long>(taken));
    return taken;
}

MRESULT DrgSendTransferMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!rawWindow(hwnd)) {
        return nullptr;
    }
    return WinSendMsg(hwnd, msg, mp1, mp2);
}
