/*
 * Lets tests see what a container shows and aim input at it. The view and point queries ask the
 * control for a new description on each call and copy or compute from that, so a result does not
 * follow later changes. Descriptions count y from the top of the window, while the computed points
 * count it from the bottom. Input is only posted here, so a test must let the messages run before
 * it checks their effect.
 */
#include "pm/testing/container.h"

#include "controls/container_memory.h"
#include "controls/container_view.h"
#include "core/state.h"

#include <algorithm>

namespace pm::testing {

namespace {

MPARAM pointParam(POINTL pt) {
    return MPFROM2SHORT(static_cast<USHORT>(pt.x), static_cast<USHORT>(pt.y));
}

} // namespace

ShownContainer shownContainer(HWND hwndCnr) {
    const pm::controls::ContainerView v = pm::controls::describeContainer(hwndCnr);
    ShownContainer s;
    for (const auto& h : v.headings) {
        s.headings.push_back(h.text);
    }
    for (const auto& r : v.rows) {
        ShownRow row{r.record, r.attr, {}};
        for (const auto& c : r.cells) {
            row.cells.push_back(ShownCell{c.isIcon, c.icon, SIZEL{c.iconRect.cx, c.iconRect.cy},
                                          c.iconRect.x - c.rect.x, c.text});
        }
        s.rows.push_back(std::move(row));
    }
    s.headingSeparator = v.headingSeparator;
    s.columnSeparators = v.separatorX.size();
    if (v.edit) {
        s.editText = v.edit->text;
    }
    s.dropLineY = v.dropLineY;
    s.scrollY = v.verticalPos;
    return s;
}

unsigned long containerLayoutPasses(HWND hwndCnr) {
    return pm::controls::containerLayoutPasses(hwndCnr);
}

// With a window height of 100 and a cell at y 20 that is 10 high, the middle is 25 from the top,
// so y becomes 100 - 1 - 25 = 74.
POINTL cellPoint(HWND hwndCnr, PRECORDCORE record, std::size_t column) {
    const pm::controls::ContainerView v = pm::controls::describeContainer(hwndCnr);
    for (const auto& r : v.rows) {
        if (r.record == record && column < r.cells.size()) {
            const auto& c = r.cells[column].rect;
            return POINTL{c.x + c.cx / 2, v.height - 1 - (c.y + c.cy / 2)};
        }
    }
    // Reached when the record has no row or the column is past its cells. Test for this before
    // posting, since pointParam would turn -1 into 65535.
    return POINTL{-1, -1};
}

POINTL pointBelowRecords(HWND hwndCnr) {
    const pm::controls::ContainerView v = pm::controls::describeContainer(hwndCnr);
    // Starting at the heading's height covers a list without rows. Rows that reach the window's
    // lower edge make the resulting y negative.
    LONG bottom = v.headingHeight;
    for (const auto& r : v.rows) {
        bottom = std::max(bottom, r.rect.y + r.rect.cy);
    }
    return POINTL{4, v.height - 1 - (bottom + 2)};
}

PRECORDCORE dropTargetAt(HWND hwndCnr, POINTL pt) {
    return pm::controls::dropTargetAt(hwndCnr, pt);
}

void postClick(HWND hwnd, POINTL pt, USHORT kc) {
    pm::core::postInput(hwnd, WM_BUTTON1CLICK, pointParam(pt), MPFROM2SHORT(0, kc));
}
void postDoubleClick(HWND hwnd, POINTL pt) {
    pm::core::postInput(hwnd, WM_BUTTON1DBLCLK, pointParam(pt), MPFROM2SHORT(0, 0));
}
void postContextMenu(HWND hwnd, POINTL pt) {
    pm::core::postInput(hwnd, WM_CONTEXTMENU, pointParam(pt), MPFROM2SHORT(0, TRUE));
}
void postBeginDrag(HWND hwnd, POINTL pt) {
    pm::core::postInput(hwnd, WM_BEGINDRAG, pointParam(pt), MPFROM2SHORT(0, TRUE));
}
void postChar(HWND hwnd, USHORT kc, USHORT ch, USHORT vk) {
    pm::core::postInput(hwnd, WM_CHAR, MPFROM2SHORT(kc, 0), MPFROM2SHORT(ch, vk));
}

// The earlier setting is saved, so nested objects must end in reverse order. An inner one replaces
// the outer flags and does not add to them.
ContainerMemoryShortage::ContainerMemoryShortage(bool records, bool fields)
    : previous_(pm::controls::containerMemoryShortage()) {
    pm::controls::containerMemoryShortage() =
        (records ? pm::controls::kRecordMemory : 0u) | (fields ? pm::controls::kFieldMemory : 0u);
}
ContainerMemoryShortage::~ContainerMemoryShortage() {
    pm::controls::containerMemoryShortage() = previous_;
}

} // namespace pm::testing
