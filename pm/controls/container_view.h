// What a container shows, as the display draws it and as tests read it:
// headings, rows with their cells, emphasis, separators, the drop line and
// an open edit, all placed in pixels from the top left of the window with
// the scroll position applied. The display never decides any of this.
#pragma once

#include "pm/container.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pm::controls {

struct ViewRect {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
};

struct CellView {
    ViewRect rect; // the cell, separator excluded
    ULONG flData = 0;
    bool isIcon = false;
    HPOINTER icon = NULLHANDLE;
    ViewRect iconRect; // where the icon goes, at the container's icon size
    std::string text;  // line breaks as LF
};

struct RowView {
    PRECORDCORE record = nullptr;
    ULONG attr = 0; // the record's CRA_ emphasis
    ViewRect rect;
    std::vector<CellView> cells;
};

struct HeadingView {
    ViewRect rect;
    ULONG flTitle = 0;
    std::string text;
};

struct EditView {
    ViewRect rect;
    std::string text;      // line breaks as LF
    std::size_t caret = 0; // in bytes of `text`
    bool allSelected = false;
};

// Where the rows show and how the scroll bars stand: what a display needs
// to place its bars before it draws, without a row described.
struct ContainerBars {
    LONG headingHeight = 0;
    ViewRect rowsArea; // where rows show, under the headings and beside the bars
    // Scroll bars: range and position in pixels.
    bool verticalBar = false;
    LONG verticalMax = 0;
    LONG verticalPos = 0;
    LONG verticalPage = 0;
    bool horizontalBar = false;
    LONG horizontalMax = 0;
    LONG horizontalPos = 0;
    LONG horizontalPage = 0;
};

struct ContainerView : ContainerBars {
    LONG width = 0;
    LONG height = 0;
    SIZEL iconSize{32, 32};
    std::vector<HeadingView> headings;
    std::vector<RowView> rows;     // every record in list order; the display clips
    std::vector<LONG> separatorX;  // vertical separator lines right of columns
    bool headingSeparator = false; // a line under the headings
    std::optional<LONG> dropLineY; // the drop line between records
    std::optional<EditView> edit;
    bool focused = false;
};

// The view of a container window; an empty view for any other window.
ContainerView describeContainer(HWND hwnd);
ContainerBars describeContainerBars(HWND hwnd);

// How many times the container's layout has been computed.
unsigned long containerLayoutPasses(HWND hwnd);

// The record a drop at a point (window coordinates) would follow, for the
// drop line between records: none for the place ahead of the first record.
PRECORDCORE dropTargetAt(HWND hwnd, POINTL pt);

// Sets or clears (none) the drop line shown while a drag is over the list;
// `after` is the record the line follows, or none for ahead of the first.
void showDropLine(HWND hwnd, std::optional<PRECORDCORE> after);

} // namespace pm::controls
