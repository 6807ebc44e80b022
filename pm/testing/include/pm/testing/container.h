// Tests' view of a container: what it shows, where its cells are, input
// aimed at them (posted like the display's own input, handled when the
// queue is pumped or a loop runs), and memory that runs short on request.
#pragma once

#include "pm/container.h"
#include "pm/win.h"

#include <optional>
#include <string>
#include <vector>

namespace pm::testing {

struct ShownCell {
    bool isIcon = false;
    HPOINTER icon = NULLHANDLE;
    SIZEL iconSize{0, 0}; // the size the icon is drawn at
    LONG iconOffset = 0;  // from the cell's left edge
    std::string text;     // line breaks as LF
};

struct ShownRow {
    PRECORDCORE record = nullptr;
    ULONG attr = 0;
    std::vector<ShownCell> cells; // one per visible column, left to right
};

struct ShownContainer {
    std::vector<std::string> headings;
    std::vector<ShownRow> rows; // in list order
    bool headingSeparator = false;
    std::size_t columnSeparators = 0;
    std::optional<std::string> editText; // the text of an open in-place edit
    std::optional<LONG> dropLineY;       // pixels from the top of the window
    LONG scrollY = 0;
};

ShownContainer shownContainer(HWND hwndCnr);
unsigned long containerLayoutPasses(HWND hwndCnr);

// The middle of a cell (column counted from 0) in window coordinates, and a
// point of the list below its last record.
POINTL cellPoint(HWND hwndCnr, PRECORDCORE record, std::size_t column);
POINTL pointBelowRecords(HWND hwndCnr);
// The record a drop at that point would follow (none: ahead of the first).
PRECORDCORE dropTargetAt(HWND hwndCnr, POINTL pt);

void postClick(HWND hwnd, POINTL pt, USHORT kc = 0);
void postDoubleClick(HWND hwnd, POINTL pt);
void postContextMenu(HWND hwnd, POINTL pt);
void postBeginDrag(HWND hwnd, POINTL pt);
void postChar(HWND hwnd, USHORT kc, USHORT ch, USHORT vk);

// While one exists, container records and/or columns cannot be allocated.
class ContainerMemoryShortage {
  public:
    ContainerMemoryShortage(bool records, bool fields);
    ~ContainerMemoryShortage();
    ContainerMemoryShortage(const ContainerMemoryShortage&) = delete;
    ContainerMemoryShortage& operator=(const ContainerMemoryShortage&) = delete;

  private:
    unsigned previous_;
};

} // namespace pm::testing
