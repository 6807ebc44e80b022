// Plays the user inside the program's modal loops, without threads or sleeps.
//
// While a Driver exists the layer runs on a test clock, and whenever a message
// loop would wait for input it takes the next scripted action instead: a
// click, a key, an answer to a message box, an advance of the clock, or a
// call of the test's own. When the script is used up while a loop still waits,
// the driver records the starvation and ends every open loop, so a faulty test
// fails instead of hanging.
#pragma once

#include "pm/win.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace pm::testing {

// A drag of DrgDrag as the user sees it.
struct DragView {
    bool active = false;
    HWND source = NULLHANDLE;
    HPOINTER pointer = NULLHANDLE; // the dragged icon the pointer shows
    HWND over = NULLHANDLE;        // the window under the pointer
    bool canDrop = false;          // its last drag-over answer accepted
};

// A drag from another program as that program sees it.
struct FileDragView {
    MRESULT reply = nullptr; // the answer to its last drag-over (the first SHORT a DOR_)
    bool dropTaken = false;  // its drop was taken (false until it is dropped)
};

struct MessageBoxRecord {
    HWND owner;
    std::string caption;
    std::string text;
    ULONG style;
    ULONG result; // the button chosen, MBID_ERROR when the box was ended otherwise
};

// A file dialog as the program showed it.
struct FileDialogRecord {
    HWND owner;
    std::string title;
    std::string folder;   // the host directory it opened in
    std::string filter;   // the name pattern of the files shown ("*": every file)
    std::string fileName; // the name selected at first
    bool save;            // a save dialog rather than an open one
};

// A pop-up menu as it was shown: its items with their state at that moment.
struct PopupMenuItem {
    USHORT id;
    std::string text;
    ULONG style;
    bool disabled;
    std::vector<PopupMenuItem> submenu;
};

struct PopupMenuRecord {
    HWND menu;
    HWND owner;
    POINTL position; // desktop coordinates, y up
    ULONG options;   // the PU_ flags
    std::vector<PopupMenuItem> items;
    USHORT chosen; // the item chosen; 0 while open or when closed without a choice

    // The item with this id, in the submenus too; nullptr when absent.
    const PopupMenuItem* item(USHORT id) const;
};

class Driver {
  public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Scripted actions, taken in order whenever a loop would wait.
    Driver& answerMessageBox(ULONG mbid);          // press that button of the topmost box
    Driver& chooseMenuItem(USHORT id);             // that item of the open pop-up menu
    Driver& dismissMenu();                         // close the open pop-up menu, choosing nothing
    Driver& pickFile(const std::string& fullPath); // choose that file in the open file dialog
    Driver& cancelFileDialog();                    // cancel the open file dialog
    Driver& click(ULONG id);                       // click control `id` of the active window
    Driver& clickWindow(HWND hwnd);                // click that window
    Driver& key(USHORT vk);                        // a virtual key to the focus window
    Driver& altChar(char ch);                      // Alt + character to the focus window
    Driver& type(const std::string& text);         // characters (UTF-8) to the focus window
    Driver& advance(std::chrono::milliseconds d);  // move the test clock on
    Driver& then(std::function<void()> step);      // run the test's own code at that point
    // A drag under way (DrgDrag): the pointer moves over `hwnd` to `pt` (its
    // own coordinates), over no window of the program, the button is
    // released there, or Escape ends the drag. A test failure when no drag runs.
    Driver& dragOver(HWND hwnd, POINTL pt);
    Driver& dragOutside();
    Driver& drop(HWND hwnd, POINTL pt);
    Driver& dropOutside();
    Driver& cancelDrag();
    // A drag from another program (a file manager) over the desktop's drag
    // protocol, carrying files by their full paths, or any URIs: over `hwnd`
    // at `pt` (its own coordinates), dropped there (asked there first when
    // it was not yet, as the protocol does), or gone from the program's
    // windows. A test failure while a drag of the program's own runs.
    Driver& dragFilesOver(HWND hwnd, POINTL pt, const std::vector<std::string>& paths);
    Driver& dropFiles(HWND hwnd, POINTL pt, const std::vector<std::string>& paths);
    Driver& dragUrisOver(HWND hwnd, POINTL pt, std::vector<std::string> uris);
    Driver& dropUris(HWND hwnd, POINTL pt, std::vector<std::string> uris);
    Driver& dragFilesAway();
    // Wait on the real operating system (child processes, files) until `done`
    // holds or `limit` of real time has passed; the test clock does not move.
    Driver& waitReal(std::function<bool()> done, std::chrono::milliseconds limit);

    // What the program showed.
    const std::vector<MessageBoxRecord>& messageBoxes() const;
    void clearMessageBoxes();
    const std::vector<FileDialogRecord>& fileDialogs() const;
    const std::vector<PopupMenuRecord>& popupMenus() const;
    void clearPopupMenus();
    bool starved() const; // the script ran out while a loop waited
    std::size_t pendingActions() const;

    // The test clock, in milliseconds since the driver was made.
    std::chrono::milliseconds now() const;

    static DragView drag();
    const FileDragView& fileDrag() const;

    // The topmost modal window (dialog or message box), or NULLHANDLE.
    static HWND activeModal();

    // Screen size reported by WinQuerySysValue while the driver exists.
    void setScreenSize(LONG cx, LONG cy);
    // What WinQueryPointerPos answers while the driver exists, from now on
    // (not a step of the script: use then() to move it between steps).
    Driver& setPointerPos(POINTL desktop);

    struct Impl;

  private:
    Impl* impl_;
};

// Runs every message that is ready now (posted, input, due timers) without
// waiting, and returns how many were dispatched. For tests outside modal loops.
int pumpMessages();

} // namespace pm::testing
