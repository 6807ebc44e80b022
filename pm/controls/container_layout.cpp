// The layout of the details view: column widths from their contents, row
// heights from the icon size and the lines of the texts, the scroll range.
// It is computed lazily: messages only mark it stale, and the first question
// after them (the display drawing, a hit test, a scroll) computes it once.
#include "controls/container_state.h"
#include "core/state.h"

#include <algorithm>

namespace pm::controls {

namespace {

constexpr LONG kPad = 3;        // space around a cell's content
constexpr LONG kSeparator = 1;  // a separator line's width
constexpr LONG kScrollBar = 16; // room taken by a scroll bar

std::vector<std::string> lines(const std::string& text) {
    // Titles hold their line breaks as CR LF; a lone CR or LF breaks as well.
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

struct TextSize {
    LONG cx = 0;
    LONG cy = 0;
};

TextSize measure(const pm::core::Window& w, const std::string& text, LONG lineHeight) {
    TextSize size;
    const auto parts = lines(text);
    for (const std::string& line : parts) {
        LONG cx = 0;
        LONG cy = 0;
        if (pm::core::state().backend) {
            pm::core::state().backend->measureText(w, line, cx, cy);
        } else {
            cx = static_cast<LONG>(line.size() * 8);
        }
        size.cx = std::max(size.cx, cx);
    }
    size.cy = static_cast<LONG>(parts.size()) * lineHeight;
    return size;
}

std::string headingText(const FIELDINFO& f) {
    return f.pTitleData ? static_cast<const char*>(f.pTitleData) : "";
}

void compute(pm::core::Window& w, ContainerState& st) {
    ++st.layoutPasses;
    ContainerLayout& l = st.layout;
    l = ContainerLayout{};
    LONG ignored = 0;
    l.lineHeight = 16;
    if (pm::core::state().backend) {
        pm::core::state().backend->measureText(w, "Ay", ignored, l.lineHeight);
    }
    l.iconSize = st.info.slBitmapOrIcon.cy > 0 ? st.info.slBitmapOrIcon.cy : 32;
    const LONG iconWidth = st.info.slBitmapOrIcon.cx > 0 ? st.info.slBitmapOrIcon.cx : 32;
    const bool headings = st.info.flWindowAttr & CA_DETAILSVIEWTITLES;

    LONG headingLines = 0;
    LONG x = 0;
    for (PFIELDINFO f : st.fields) {
        LONG width = 0;
        if (!(f->flData & CFA_INVISIBLE)) {
            LONG content = 0;
            if (headings) {
                const TextSize t = measure(w, headingText(*f), l.lineHeight);
                content = t.cx;
                headingLines = std::max(headingLines, t.cy / l.lineHeight);
            }
            for (PRECORDCORE rec : st.records) {
                if (f->flData & CFA_BITMAPORICON) {
                    content = std::max(content, iconWidth);
                } else if (f->flData & CFA_STRING) {
                    content = std::max(content, measure(w, cellText(st, rec, *f), l.lineHeight).cx);
                }
            }
            width = f->cxWidth > 0 ? static_cast<LONG>(f->cxWidth) : content + 2 * kPad;
            if (f->flData & CFA_SEPARATOR) {
                width += kSeparator;
            }
        }
        l.columnX.push_back(x);
        l.columnWidth.push_back(width);
        x += width;
    }
    l.contentWidth = x;
    l.headingHeight = headings ? headingLines * l.lineHeight + 2 * kPad + kSeparator : 0;

    LONG y = 0;
    for (PRECORDCORE rec : st.records) {
        LONG content = 0;
        for (PFIELDINFO f : st.fields) {
            if (f->flData & CFA_INVISIBLE) {
                continue;
            }
            if (f->flData & CFA_BITMAPORICON) {
                content = std::max(content, l.iconSize);
            } else if (f->flData & CFA_STRING) {
                content = std::max(content, measure(w, cellText(st, rec, *f), l.lineHeight).cy);
            }
        }
        const LONG height = std::max(content, l.lineHeight) + 2 * kPad;
        l.rowY.push_back(y);
        l.rowHeight.push_back(height);
        y += height;
    }
    l.contentHeight = y;

    l.windowCx = w.cx;
    l.windowCy = w.cy;
    l.viewWidth = w.cx;
    l.viewHeight = std::max<LONG>(0, w.cy - l.headingHeight);
    l.verticalBar = l.contentHeight > l.viewHeight;
    if (l.verticalBar) {
        l.viewWidth -= kScrollBar;
    }
    l.horizontalBar = l.contentWidth > l.viewWidth;
    if (l.horizontalBar) {
        l.viewHeight = std::max<LONG>(0, l.viewHeight - kScrollBar);
        if (!l.verticalBar && l.contentHeight > l.viewHeight) {
            l.verticalBar = true;
            l.viewWidth -= kScrollBar;
        }
    }
    l.viewWidth = std::max<LONG>(0, l.viewWidth);
    l.valid = true;
}

void clampScroll(ContainerState& st) {
    const ContainerLayout& l = st.layout;
    st.scrollY = std::clamp<LONG>(st.scrollY, 0, std::max<LONG>(0, l.contentHeight - l.viewHeight));
    st.scrollX = std::clamp<LONG>(st.scrollX, 0, std::max<LONG>(0, l.contentWidth - l.viewWidth));
}

void applyReveal(ContainerState& st) {
    if (!st.reveal) {
        return;
    }
    const std::ptrdiff_t i = recordIndex(st, *st.reveal);
    st.reveal.reset();
    if (i < 0) {
        return;
    }
    const ContainerLayout& l = st.layout;
    const LONG top = l.rowY[static_cast<std::size_t>(i)];
    const LONG bottom = top + l.rowHeight[static_cast<std::size_t>(i)];
    if (top < st.scrollY) {
        st.scrollY = top;
    } else if (bottom > st.scrollY + l.viewHeight) {
        st.scrollY = bottom - l.viewHeight;
    }
}

} // namespace

void invalidateLayout(pm::core::Window& w) {
    containerState(w).layout.valid = false;
}

void repaint(pm::core::Window& w) {
    pm::core::notify(w, pm::core::Change::Repaint);
}

void repaintRecords(pm::core::Window& w, const std::vector<PRECORDCORE>& records) {
    ContainerState& st = containerState(w);
    // A list not yet laid out for this size is drawn whole at the next paint;
    // working the layout out here would only do it twice.
    if (!st.layout.valid || st.layout.windowCx != w.cx || st.layout.windowCy != w.cy) {
        repaint(w);
        return;
    }
    const LONG scrollX = st.scrollX;
    const LONG scrollY = st.scrollY;
    const ContainerLayout& l = currentLayout(w);
    if (st.scrollX != scrollX || st.scrollY != scrollY) {
        repaint(w); // bringing a record into view moved every row
        return;
    }
    // Only the rows themselves: a scroll bar or heading drawn again for an
    // emphasis change is work the display does while a program starts.
    const LONG areaTop = w.cy - l.headingHeight;
    const LONG areaBottom = areaTop - l.viewHeight;
    for (PRECORDCORE rec : records) {
        RECTL r{};
        if (recordRect(w, rec, r)) {
            r.xLeft = std::max<LONG>(r.xLeft, 0);
            r.xRight = std::min(r.xRight, l.viewWidth);
            r.yTop = std::min(r.yTop, areaTop);
            r.yBottom = std::max(r.yBottom, areaBottom);
            pm::core::invalidate(w, r);
        }
    }
}

const ContainerLayout& currentLayout(pm::core::Window& w) {
    ContainerState& st = containerState(w);
    if (!st.layout.valid || st.layout.windowCx != w.cx || st.layout.windowCy != w.cy) {
        compute(w, st);
    }
    applyReveal(st);
    clampScroll(st);
    return st.layout;
}

void scrollBy(pm::core::Window& w, ULONG direction, LONG pels) {
    ContainerState& st = containerState(w);
    currentLayout(w);
    const LONG oldX = st.scrollX;
    const LONG oldY = st.scrollY;
    if (direction & CMA_VERTICAL) {
        st.scrollY += pels;
    }
    if (direction & CMA_HORIZONTAL) {
        st.scrollX += pels;
    }
    clampScroll(st);
    if (st.scrollX != oldX || st.scrollY != oldY) {
        repaint(w);
    }
}

void scrollIntoView(pm::core::Window& w, PRECORDCORE rec) {
    containerState(w).reveal = rec;
    repaint(w);
}

} // namespace pm::controls
