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

class Driver {
  public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Scripted actions, taken in order whenever a loop would wait.
    Driver& answerMessageBox(ULONG mbid);          // press that button of the topmost box
    Driver& pickFile(const std::string& fullPath); // choose that file in the open file dialog
    Driver& cancelFileDialog();                    // cancel the open file dialog
    Driver& click(ULONG id);                       // click control `id` of the active window
    Driver& clickWindow(HWND hwnd);                // click that window
    Driver& key(USHORT vk);                        // a virtual key to the focus window
    Driver& altChar(char ch);                      // Alt + character to the focus window
    Driver& type(const std::string& text);         // characters (UTF-8) to the focus window
    Driver& advance(std::chrono::milliseconds d);  // move the test clock on
    Driver& then(std::function<void()> step);      // run the test's own code at that point
    // Wait on the real operating system (child processes, files) until `done`
    // holds or `limit` of real time has passed; the test clock does not move.
    Driver& waitReal(std::function<bool()> done, std::chrono::milliseconds limit);

    // What the program showed.
    const std::vector<MessageBoxRecord>& messageBoxes() const;
    void clearMessageBoxes();
    const std::vector<FileDialogRecord>& fileDialogs() const;
    bool starved() const; // the script ran out while a loop waited
    std::size_t pendingActions() const;

    // The test clock, in milliseconds since the driver was made.
    std::chrono::milliseconds now() const;

    // The topmost modal window (dialog or message box), or NULLHANDLE.
    static HWND activeModal();

    // Screen size reported by WinQuerySysValue while the driver exists.
    void setScreenSize(LONG cx, LONG cy);

    struct Impl;

  private:
    Impl* impl_;
};

// Runs every message that is ready now (posted, input, due timers) without
// waiting, and returns how many were dispatched. For tests outside modal loops.
int pumpMessages();

} // namespace pm::testing
