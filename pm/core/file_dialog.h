// The file dialog as the core runs it: a modal loop of ours around a dialog
// that the display shows (or the test driver answers), and the one way back
// from either of them into that loop.
#pragma once

#include "pm/types.h"

#include <functional>
#include <optional>
#include <string>

namespace pm::core {

struct FileDialogRequest {
    HWND owner = NULLHANDLE;
    std::string title;    // empty: the desktop's own
    std::string okButton; // empty: the desktop's own
    std::string folder;   // host directory it opens in
    std::string filter;   // name pattern of the files shown ("*": all)
    std::string fileName; // the name selected at first, if any
    bool save = false;    // a save dialog rather than an open one
    bool centre = false;
};

// Shows the request in place of the display, for the test driver. The
// dialog stays open until endFileDialog is called for it.
using FileDialogHook = std::function<void(HWND dialog, const FileDialogRequest&)>;

// Ends an open file dialog with the chosen host path, or with none when the
// user cancelled. It takes effect through the dialog's queue, in the order
// of everything posted before it; a dialog that has gone is left alone.
void endFileDialog(HWND dialog, const std::optional<std::string>& chosen);

// The innermost file dialog that is open, or NULLHANDLE.
HWND openFileDialog();

} // namespace pm::core
