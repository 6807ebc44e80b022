// Drags over the list. The list shows where a drop would go as a line between
// records and asks its owner with CN_DRAGAFTER, naming the record the line
// follows; the place ahead of the first record is reported as CMA_FIRST, so
// that an owner inserting "after the reported record" puts a record there.
#include "controls/container_state.h"
#include "controls/container_view.h"
#include "core/state.h"
#include "pm/drag.h"
#include "pm/win.h"

#include <algorithm>

namespace pm::controls {

namespace {

PRECORDCORE reported(const ContainerState& st, PRECORDCORE after) {
    if (!after && !st.records.empty()) {
        return reinterpret_cast<PRECORDCORE>(static_cast<std::uintptr_t>(CMA_FIRST));
    }
    return after;
}

POINTL dragPoint(MPARAM mp2) {
    return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp2)), static_cast<SHORT>(SHORT2FROMMP(mp2))};
}

void setDropLine(pm::core::Window& w, std::optional<PRECORDCORE> after) {
    ContainerState& st = containerState(w);
    if (st.dropLineAfter != after) {
        showDropLine(w.hwnd, after);
    }
}

// The owner asked about a drop at a point; the line shown where it accepts.
MRESULT askOwner(pm::core::Window& w, PDRAGINFO info, POINTL pt) {
    ContainerState& st = containerState(w);
    const PRECORDCORE after = dropAfterAt(w, pt);
    CNRDRAGINFO data{info, reported(st, after)};
    const MRESULT reply = notifyOwner(w, CN_DRAGAFTER, &data);
    if (SHORT1FROMMR(reply) == DOR_DROP) {
        setDropLine(w, after);
    } else {
        setDropLine(w, std::nullopt);
    }
    return reply;
}

constexpr ULONG kDragScrollMillis = 50;

// Towards which edge a drag at this point scrolls the list: up over the
// headings or the top band of the rows while rows lie above, down over the
// bottom band while rows lie below; 0 elsewhere.
int edgeAt(pm::core::Window& w, POINTL pt) {
    const ContainerLayout& l = currentLayout(w);
    const ContainerState& st = containerState(w);
    const LONG band = std::max<LONG>(4, std::min(l.lineHeight, l.viewHeight / 4));
    const LONG fromTop = w.cy - 1 - pt.y;
    if (fromTop < l.headingHeight + band) {
        return st.scrollY > 0 ? -1 : 0;
    }
    if (fromTop >= l.headingHeight + l.viewHeight - band) {
        return st.scrollY < l.contentHeight - l.viewHeight ? 1 : 0;
    }
    return 0;
}

void followEdge(pm::core::Window& w, PDRAGINFO info, POINTL pt) {
    ContainerState& st = containerState(w);
    st.dragInfo = info;
    st.dragAt = pt;
    const int edge = edgeAt(w, pt);
    if (edge != 0 && st.dragScroll == 0) {
        WinStartTimer(0, w.hwnd, kDragScrollTimer, kDragScrollMillis);
    } else if (edge == 0 && st.dragScroll != 0) {
        WinStopTimer(0, w.hwnd, kDragScrollTimer);
    }
    st.dragScroll = edge;
}

void stopFollowing(pm::core::Window& w) {
    ContainerState& st = containerState(w);
    if (st.dragScroll != 0) {
        WinStopTimer(0, w.hwnd, kDragScrollTimer);
    }
    st.dragScroll = 0;
    st.dragInfo = nullptr;
}

// A drag of ours or of another program is still over the list.
bool dragStillOver(HWND hwnd) {
    const pm::core::LayerState& s = pm::core::state();
    return (s.drag.active && s.drag.over == hwnd) ||
           (s.foreignDrag.underWay && s.foreignDrag.over == hwnd);
}

} // namespace

void dragScrollTick(pm::core::Window& w) {
    ContainerState& st = containerState(w);
    if (st.dragScroll == 0 || !st.dragInfo || !dragStillOver(w.hwnd)) {
        stopFollowing(w); // the drag ended without a word to the list
        return;
    }
    const LONG step = currentLayout(w).lineHeight;
    scrollBy(w, CMA_VERTICAL, st.dragScroll * step);
    // The pointer rests, but another row lies under it now.
    askOwner(w, st.dragInfo, st.dragAt);
    followEdge(w, st.dragInfo, st.dragAt);
}

MRESULT containerDrag(pm::core::Window& w, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
    ContainerState& st = containerState(w);
    switch (msg) {
    case DM_DRAGOVER: {
        const MRESULT reply = askOwner(w, info, dragPoint(mp2));
        followEdge(w, info, dragPoint(mp2));
        return reply;
    }
    case DM_DRAGLEAVE: {
        stopFollowing(w);
        setDropLine(w, std::nullopt);
        CNRDRAGINFO data{info, nullptr};
        notifyOwner(w, CN_DRAGLEAVE, &data);
        return nullptr;
    }
    case DM_DROP: {
        stopFollowing(w);
        const PRECORDCORE after = dropAfterAt(w, dragPoint(mp2));
        setDropLine(w, std::nullopt);
        CNRDRAGINFO data{info, reported(st, after)};
        notifyOwner(w, CN_DROP, &data);
        return nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace pm::controls
