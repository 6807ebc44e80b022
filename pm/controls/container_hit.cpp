// From a point of the window to what is shown there, and from a record to
// where it is shown. Window coordinates have their origin at the bottom left;
// the layout counts from the top left of the content.
#include "controls/container_state.h"

namespace pm::controls {

namespace {

// The row at a content y, or -1.
std::ptrdiff_t rowAt(const ContainerLayout& l, LONG y) {
    for (std::size_t i = 0; i < l.rowY.size(); ++i) {
        if (y >= l.rowY[i] && y < l.rowY[i] + l.rowHeight[i]) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

PFIELDINFO fieldAt(const ContainerState& st, const ContainerLayout& l, LONG x) {
    for (std::size_t i = 0; i < st.fields.size(); ++i) {
        if (x >= l.columnX[i] && x < l.columnX[i] + l.columnWidth[i]) {
            return st.fields[i];
        }
    }
    return nullptr;
}

} // namespace

ContainerHit hitTest(pm::core::Window& w, POINTL pt) {
    const ContainerLayout& l = currentLayout(w);
    const ContainerState& st = containerState(w);
    ContainerHit hit;
    const LONG fromTop = w.cy - 1 - pt.y;
    if (pt.x < 0 || pt.x >= l.viewWidth || fromTop < 0 ||
        fromTop >= l.headingHeight + l.viewHeight) {
        return hit; // outside, or on a scroll bar
    }
    hit.field = fieldAt(st, l, pt.x + st.scrollX);
    if (fromTop < l.headingHeight) {
        hit.heading = true;
        return hit;
    }
    const std::ptrdiff_t row = rowAt(l, fromTop - l.headingHeight + st.scrollY);
    if (row >= 0) {
        hit.record = st.records[static_cast<std::size_t>(row)];
    }
    return hit;
}

PRECORDCORE dropAfterAt(pm::core::Window& w, POINTL pt) {
    const ContainerLayout& l = currentLayout(w);
    const ContainerState& st = containerState(w);
    if (st.records.empty()) {
        return nullptr;
    }
    const LONG fromTop = w.cy - 1 - pt.y;
    if (fromTop < l.headingHeight) {
        return nullptr; // over the headings: ahead of the first record
    }
    const LONG y = fromTop - l.headingHeight + st.scrollY;
    const std::ptrdiff_t row = rowAt(l, y);
    if (row < 0) {
        return st.records.back(); // below the last record: the end of the list
    }
    const std::size_t i = static_cast<std::size_t>(row);
    // The upper half of a row puts the line above it, the lower half below.
    if (y < l.rowY[i] + l.rowHeight[i] / 2) {
        return i == 0 ? nullptr : st.records[i - 1];
    }
    return st.records[i];
}

bool recordRect(pm::core::Window& w, PRECORDCORE rec, RECTL& out) {
    const ContainerLayout& l = currentLayout(w);
    const ContainerState& st = containerState(w);
    const std::ptrdiff_t i = recordIndex(st, rec);
    if (i < 0) {
        return false;
    }
    const LONG top = l.headingHeight + l.rowY[static_cast<std::size_t>(i)] - st.scrollY;
    const LONG height = l.rowHeight[static_cast<std::size_t>(i)];
    out.xLeft = -st.scrollX;
    out.xRight = l.contentWidth - st.scrollX;
    out.yTop = w.cy - top;
    out.yBottom = out.yTop - height;
    return true;
}

} // namespace pm::controls
