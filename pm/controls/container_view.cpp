/*
 * Turns a container's state and its computed layout into plain values a display can draw. The
 * layout counts from the top left of the unscrolled content, so the scroll position is subtracted
 * here and the heading height added to the rows. Both describing functions fetch the current
 * layout before they read positions, and fill the bar values through one shared helper so that
 * they agree. The drop line is the one thing changed here: it is stored in the container's state,
 * and the bands it leaves and enters are then invalidated.
 */
#include "controls/container_view.h"
#include "controls/container_state.h"
#include "core/state.h"
#include "pm/win.h"

#include <algorithm>

namespace pm::controls {

namespace {

constexpr LONG kPad = 3;

// CR LF and a lone CR each become one LF, and an LF already there stays: "a\r\nb\rc" gives
// "a\nb\nc".
std::string displayLines(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

// Centre is tested before right, and left is what remains. With x 10, cx 100 and inner 32 the
// results are 44 centred, 75 right and 13 left. The padding is not applied when centring.
LONG alignedX(ULONG fl, LONG x, LONG cx, LONG inner) {
    if (fl & CFA_CENTER) {
        return x + (cx - inner) / 2;
    }
    if (fl & CFA_RIGHT) {
        return x + cx - kPad - inner;
    }
    return x + kPad;
}

// Unlike the horizontal case, centring is the default here: it applies when neither top nor bottom
// is set.
LONG alignedY(ULONG fl, LONG y, LONG cy, LONG inner) {
    if (fl & CFA_TOP) {
        return y + kPad;
    }
    if (fl & CFA_BOTTOM) {
        return y + cy - kPad - inner;
    }
    return y + (cy - inner) / 2;
}

void describeBars(const ContainerLayout& l, const ContainerState& st, ContainerBars& v) {
    v.headingHeight = l.headingHeight;
    v.rowsArea = ViewRect{0, l.headingHeight, l.viewWidth, l.viewHeight};
    v.verticalBar = l.verticalBar;
    v.verticalPage = l.viewHeight;
    // The furthest scroll position, not the content's size: 500 pixels of rows in a view of 200
    // give 300. Content that fits gives 0 rather than a negative range.
    v.verticalMax = std::max<LONG>(0, l.contentHeight - l.viewHeight);
    v.verticalPos = st.scrollY;
    v.horizontalBar = l.horizontalBar;
    v.horizontalPage = l.viewWidth;
    v.horizontalMax = std::max<LONG>(0, l.contentWidth - l.viewWidth);
    v.horizontalPos = st.scrollX;
}

} // namespace

ContainerBars describeContainerBars(HWND hwnd) {
    ContainerBars v;
    pm::core::Window* w = pm::core::rawWindow(hwnd);
    if (w && w->cls == WC_CONTAINER) {
        const ContainerLayout& l = currentLayout(*w);
        describeBars(l, containerState(*w), v);
    }
    return v;
}

ContainerView describeContainer(HWND hwnd) {
    ContainerView v;
    pm::core::Window* w = pm::core::rawWindow(hwnd);
    if (!w || w->cls != WC_CONTAINER) {
        return v;
    }
    const ContainerLayout& l = currentLayout(*w);
    const ContainerState& st = containerState(*w);
    describeBars(l, st, v);
    v.width = w->cx;
    v.height = w->cy;
    // Each axis falls back to 32 on its own, so a setting of 0 by 20 gives 32 by 20.
    v.iconSize = SIZEL{st.info.slBitmapOrIcon.cx > 0 ? st.info.slBitmapOrIcon.cx : 32,
                       st.info.slBitmapOrIcon.cy > 0 ? st.info.slBitmapOrIcon.cy : 32};
    v.focused = WinQueryFocus(HWND_DESKTOP) == hwnd;

    for (std::size_t c = 0; c < st.fields.size(); ++c) {
        const FIELDINFO& f = *st.fields[c];
        // Hidden columns are skipped but still count in the index, because the layout's column
        // arrays are indexed like st.fields.
        if (f.flData & CFA_INVISIBLE) {
            continue;
        }
        const LONG sep = (f.flData & CFA_SEPARATOR) ? 1 : 0;
        const LONG x = l.columnX[c] - st.scrollX;
        // The separator takes the last pixel of the column's width. A column at 0 with width 81
        // has its line at 80 and its heading over 0 to 79.
        if (sep) {
            v.separatorX.push_back(x + l.columnWidth[c] - 1);
        }
        if (l.headingHeight > 0) {
            v.headings.push_back(HeadingView{
                ViewRect{x, 0, l.columnWidth[c] - sep, l.headingHeight - 1}, f.flTitle,
                displayLines(f.pTitleData ? static_cast<const char*>(f.pTitleData) : "")});
            // One visible column asking for the line is enough to draw it under all headings.
            v.headingSeparator = v.headingSeparator || (f.flData & CFA_HORZSEPARATOR);
        }
    }

    for (std::size_t r = 0; r < st.records.size(); ++r) {
        PRECORDCORE rec = st.records[r];
        RowView row;
        row.record = rec;
        row.attr = rec->flRecordAttr;
        // Rows scrolled out of view are kept, with a y outside the rows area. With headings of 20,
        // a row at 48 and a scroll of 60, y is 8, partly under the headings.
        row.rect = ViewRect{-st.scrollX, l.headingHeight + l.rowY[r] - st.scrollY, l.contentWidth,
                            l.rowHeight[r]};
        for (std::size_t c = 0; c < st.fields.size(); ++c) {
            const FIELDINFO& f = *st.fields[c];
            if (f.flData & CFA_INVISIBLE) {
                continue;
            }
            CellView cell;
            cell.flData = f.flData;
            cell.rect =
                ViewRect{l.columnX[c] - st.scrollX, row.rect.y,
                         l.columnWidth[c] - ((f.flData & CFA_SEPARATOR) ? 1 : 0), row.rect.cy};
            if (f.flData & CFA_BITMAPORICON) {
                cell.isIcon = true;
                cell.icon = cellIcon(st, rec, f);
                cell.iconRect =
                    ViewRect{alignedX(f.flData, cell.rect.x, cell.rect.cx, v.iconSize.cx),
                             alignedY(f.flData, cell.rect.y, cell.rect.cy, v.iconSize.cy),
                             v.iconSize.cx, v.iconSize.cy};
            } else if (f.flData & CFA_STRING) {
                cell.text = displayLines(cellText(st, rec, f));
            }
            // The edit belongs to one cell, matched by the addresses of both record and column, so
            // f must refer to the column itself and not to a copy.
            if (st.edit.open && st.edit.data.pRecord == rec && st.edit.data.pFieldInfo == &f) {
                EditView e;
                e.rect = cell.rect;
                // The caret counts bytes of the raw text, and shortening CR LF moves it.
                // Converting the part ahead of it first gives its new place: in "a\r\nb" caret 3
                // becomes 2. The caret must not exceed the text's length, or substr throws.
                e.text = displayLines(st.edit.text.substr(0, st.edit.caret));
                e.caret = e.text.size();
                e.text += displayLines(st.edit.text.substr(st.edit.caret));
                e.allSelected = st.edit.replaceAll;
                v.edit = e;
            }
            row.cells.push_back(std::move(cell));
        }
        v.rows.push_back(std::move(row));
    }

    // An empty optional means no line, while one holding a null record means a line ahead of the
    // first row. An index below 0 therefore places the line at the top of the rows.
    if (st.dropLineAfter) {
        const std::ptrdiff_t i = recordIndex(st, *st.dropLineAfter);
        v.dropLineY = l.headingHeight - st.scrollY +
                      (i < 0 ? 0
                             : l.rowY[static_cast<std::size_t>(i)] +
                                   l.rowHeight[static_cast<std::size_t>(i)]);
    }
    return v;
}

// Reads the counter without asking for a layout, so looking at it does not add a pass.
unsigned long containerLayoutPasses(HWND hwnd) {
    ContainerState* st = findContainerState(hwnd);
    return st ? st->layoutPasses : 0;
}

// Null is also the answer for a window that is not a container, so callers cannot tell that from a
// drop ahead of the first record.
PRECORDCORE dropTargetAt(HWND hwnd, POINTL pt) {
    pm::core::Window* w = pm::core::rawWindow(hwnd);
    if (!w || w->cls != WC_CONTAINER) {
        return nullptr;
    }
    return dropAfterAt(*w, pt);
}

namespace {

// The band of the window that the drop line after `after` (none: ahead of
// the first record) covers, a pixel to spare on either side; false when the
// record is not in the list.
bool dropLineBand(pm::core::Window& w, PRECORDCORE after, RECTL& band) {
    const ContainerLayout& l = currentLayout(w);
    const ContainerState& st = containerState(w);
    LONG y = l.headingHeight - st.scrollY; // from the top, as it is drawn
    if (after) {
        const std::ptrdiff_t i = recordIndex(st, after);
        if (i < 0) {
            return false;
        }
        // The line lies on the row's bottom edge. The band below flips y to a bottom left origin:
        // in a window 200 high, y 80 gives 118 to 122.
        y += l.rowY[static_cast<std::size_t>(i)] + l.rowHeight[static_cast<std::size_t>(i)];
    }
    // Only as wide as the rows: a band reaching under the scroll bar would
    // have the bar drawn again with every move of the pointer.
    band = RECTL{0, w.cy - y - 2, l.viewWidth, w.cy - y + 2};
    return true;
}

} // namespace

void showDropLine(HWND hwnd, std::optional<PRECORDCORE> after) {
    pm::core::Window* w = pm::core::rawWindow(hwnd);
    if (!w || w->cls != WC_CONTAINER) {
        return;
    }
    ContainerState& st = containerState(*w);
    // The old place must be read before it is overwritten, or its line would stay on the screen.
    const std::optional<PRECORDCORE> before = st.dropLineAfter;
    st.dropLineAfter = after;
    // While the line follows the pointer only the thin bands of its old and
    // its new place are drawn again, not the whole list.
    for (const std::optional<PRECORDCORE>& line : {before, after}) {
        RECTL band{};
        if (!line) {
            continue;
        }
        // A record that has left the list has no band to compute. The full repaint covers the old
        // and the new place alike, so the loop can stop.
        if (!dropLineBand(*w, *line, band)) {
            repaint(*w);
            return;
        }
        pm::core::invalidate(*w, band);
    }
}

} // namespace pm::controls
