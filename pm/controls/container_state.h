// What a container keeps: the records it allocated, the order of those it
// shows, its columns, its settings, an open in-place edit, its scroll
// position and the layout computed from all of that.
#pragma once

#include "core/window.h"
#include "pm/container.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pm::controls {

// Where each part of the view lies, in pixels from the top left of the
// container's content (scrolling not applied). Computed only when something
// asks for it after a change, so that a burst of messages costs one pass.
struct ContainerLayout {
    bool valid = false;
    LONG windowCx = 0; // the window's size the layout was made for
    LONG windowCy = 0;
    LONG lineHeight = 16;
    LONG iconSize = 32;
    LONG headingHeight = 0;        // 0 without column headings
    std::vector<LONG> columnX;     // left edge of each column
    std::vector<LONG> columnWidth; // each column's width, its separator included
    std::vector<LONG> rowY;        // top edge of each row, in list order
    std::vector<LONG> rowHeight;
    LONG contentWidth = 0;
    LONG contentHeight = 0; // rows only, below the headings
    LONG viewWidth = 0;     // the part of the window rows are shown in
    LONG viewHeight = 0;
    bool verticalBar = false;
    bool horizontalBar = false;
};

struct ContainerEdit {
    bool open = false;
    CNREDITDATA data{}; // what the owner is shown; data.ppszText points into the record
    std::string text;   // the text being typed
    std::size_t caret = 0;
    bool replaceAll = false; // the whole text is selected, so typing replaces it
    std::string original;
};

struct ContainerState final : pm::core::ControlState {
    ~ContainerState() override;

    std::map<PRECORDCORE, std::size_t> allocated; // every record it owns, with its size
    std::vector<PRECORDCORE> records;             // the records shown, in list order
    std::set<PFIELDINFO> allocatedFields;         // every column this container owns
    std::vector<PFIELDINFO> fields;               // the columns shown, left to right
    CNRINFO info{};
    ContainerEdit edit;

    LONG scrollX = 0;
    LONG scrollY = 0;
    std::optional<PRECORDCORE> reveal; // a record to bring into view at the next layout

    // Ordered target emphasis: while a drag is over the list, the drop line
    // stands after this record (none: ahead of the first record).
    std::optional<PRECORDCORE> dropLineAfter;
    // While a drag rests at the top or the bottom edge of the rows, the list
    // scrolls towards that edge on a timer (-1 up, +1 down, 0 not), and asks
    // its owner again about the point last reported, now over another row.
    int dragScroll = 0;
    DRAGINFO* dragInfo = nullptr;
    POINTL dragAt{0, 0};

    ContainerLayout layout;
    unsigned long layoutPasses = 0;
};

// The state of a container window; made on first use.
ContainerState& containerState(pm::core::Window& w);
ContainerState* findContainerState(HWND hwnd);

// Records and columns (container_records.cpp, container_columns.cpp).
bool containsRecord(const ContainerState& st, PRECORDCORE rec);
std::ptrdiff_t recordIndex(const ContainerState& st, PRECORDCORE rec);
MRESULT allocRecords(ContainerState& st, ULONG cbExtra, USHORT count);
MRESULT freeRecords(ContainerState& st, PRECORDCORE* array, USHORT count);
MRESULT insertRecords(pm::core::Window& w, PRECORDCORE first, const RECORDINSERT* ins);
MRESULT removeRecords(pm::core::Window& w, PRECORDCORE* array, USHORT count, USHORT flags);
MRESULT queryRecord(const ContainerState& st, PRECORDCORE rec, USHORT cmd);
void freeAll(ContainerState& st);

MRESULT allocFields(ContainerState& st, USHORT count);
MRESULT insertFields(pm::core::Window& w, PFIELDINFO first, const FIELDINFOINSERT* ins);
MRESULT queryField(const ContainerState& st, PFIELDINFO field, USHORT cmd);
bool containsField(const ContainerState& st, PFIELDINFO field);
// What a record holds for a column: the text of a string column, the icon of
// an icon column, read from the record at the column's offset every time.
std::string cellText(const ContainerState& st, PRECORDCORE rec, const FIELDINFO& field);
HPOINTER cellIcon(const ContainerState& st, PRECORDCORE rec, const FIELDINFO& field);
PSZ* cellTextSlot(const ContainerState& st, PRECORDCORE rec, const FIELDINFO& field);
bool isEditableField(const FIELDINFO& field);

// Emphasis (container_emphasis.cpp).
bool setEmphasis(pm::core::Window& w, PRECORDCORE rec, bool on, ULONG mask);
MRESULT queryEmphasis(const ContainerState& st, PRECORDCORE after, ULONG mask);
PRECORDCORE cursoredRecord(const ContainerState& st);
// Makes a record the selected and cursored one, as a click or a key does.
void selectAndCursor(pm::core::Window& w, PRECORDCORE rec);

// In-place editing (container_editing.cpp).
bool openEdit(pm::core::Window& w, const CNREDITDATA& request);
void closeEdit(pm::core::Window& w, bool keep);
// A key while an edit is open; true when the edit used it.
bool editChar(pm::core::Window& w, MPARAM mp1, MPARAM mp2);

// Notifications to the owner (container_notify.cpp).
MRESULT notifyOwner(const pm::core::Window& w, USHORT code, PVOID data);
// DM_DRAGOVER, DM_DRAGLEAVE and DM_DROP at the list.
MRESULT containerDrag(pm::core::Window& w, ULONG msg, MPARAM mp1, MPARAM mp2);
// The timer that scrolls the list during a drag (PM's own scroll timer id,
// above any a program may choose), and its tick.
inline constexpr ULONG kDragScrollTimer = 0xFFFE;
void dragScrollTick(pm::core::Window& w);
void notifyEnter(const pm::core::Window& w, PRECORDCORE rec, bool key);
void notifyContextMenu(const pm::core::Window& w, PRECORDCORE rec);
void notifyEmphasis(const pm::core::Window& w, PRECORDCORE rec, ULONG mask);
void notifyInitDrag(const pm::core::Window& w, PRECORDCORE rec, POINTL at, POINTL moved);

// Layout, scrolling and hit testing (container_layout.cpp, container_hit.cpp).
// Marks the layout for recomputing and asks the display to draw again.
void invalidateLayout(pm::core::Window& w);
void repaint(pm::core::Window& w);
// Draws again only the visible rows of these records, or the whole list when
// a record brought into view scrolls it.
void repaintRecords(pm::core::Window& w, const std::vector<PRECORDCORE>& records);
const ContainerLayout& currentLayout(pm::core::Window& w);
void scrollBy(pm::core::Window& w, ULONG direction, LONG pels);
void scrollIntoView(pm::core::Window& w, PRECORDCORE rec);

struct ContainerHit {
    PRECORDCORE record = nullptr; // none: the empty part of the list or the headings
    PFIELDINFO field = nullptr;   // none: right of the last column
    bool heading = false;
};
// What lies at a point in window coordinates (origin at the bottom left).
ContainerHit hitTest(pm::core::Window& w, POINTL pt);
// The record a drop at that point follows, for the drop line between records.
PRECORDCORE dropAfterAt(pm::core::Window& w, POINTL pt);
// A record's row in window coordinates; false when it is not in the list.
bool recordRect(pm::core::Window& w, PRECORDCORE rec, RECTL& out);

// Input (container_input.cpp).
MRESULT containerInput(pm::core::Window& w, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace pm::controls
