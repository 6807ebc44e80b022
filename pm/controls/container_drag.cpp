// Drags over the list. The list shows where a drop would go as a line between
// records and asks its owner with CN_DRAGAFTER, naming the record the line
// follows; the place ahead of the first record is reported as CMA_FIRST, so
// that an owner inserting "after the reported record" puts a record there.
#include "controls/container_state.h"
#include "controls/container_view.h"
#include "core/state.h"
#include "pm/drag.h"
#include "pm/win.h"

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

} // namespace

MRESULT containerDrag(pm::core::Window& w, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
    ContainerState& st = containerState(w);
    switch (msg) {
    case DM_DRAGOVER: {
        const PRECORDCORE after = dropAfterAt(w, dragPoint(mp2));
        CNRDRAGINFO data{info, reported(st, after)};
        const MRESULT reply = notifyOwner(w, CN_DRAGAFTER, &data);
        if (SHORT1FROMMR(reply) == DOR_DROP) {
            setDropLine(w, after);
        } else {
            setDropLine(w, std::nullopt);
        }
        return reply;
    }
    case DM_DRAGLEAVE: {
        setDropLine(w, std::nullopt);
        CNRDRAGINFO data{info, nullptr};
        notifyOwner(w, CN_DRAGLEAVE, &data);
        return nullptr;
    }
    case DM_DROP: {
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
