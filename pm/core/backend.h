// What the core asks of a display. WinInitialize always installs one: the
// Qt backend, which gives windows real widgets, when the program links it,
// otherwise the headless backend, whose windows exist only in the core (tests
// of the core, programs without windows).
#pragma once

#include "core/clock.h"
#include "core/file_dialog.h"
#include "core/window.h"

#include <optional>
#include <string>

namespace pm::core {

enum class Change {
    Text,
    Position,
    Visibility,
    Enabled,
    PresParams,
    Icon,
    Style,
    Check,
    Focus,
    Repaint,
    Procedure // a new window procedure may answer WM_HITTEST otherwise
};

struct FontMetrics {
    double averageCharWidth = 8.0;
    double charHeight = 16.0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    virtual void windowCreated(Window&) {}
    virtual void windowDestroyed(Window&) {}
    virtual void windowChanged(Window&, Change) {}
    // Part of a window to draw again, in its own coordinates (origin at its
    // bottom left, top and right edges excluded). A display that cannot
    // repaint part of a window draws all of it.
    virtual void invalidateRect(Window& w, const RECTL& area) {
        (void)area;
        windowChanged(w, Change::Repaint);
    }
    virtual void activate(Window&) {}
    // Paints the class's own look of a window while it handles WM_PAINT.
    virtual void paintDefault(Window&) {}
    // A program was just started: drawing that can wait, waits `span`, so
    // that the new program loads without our windows and the display
    // server taking the CPUs it needs.
    virtual void holdDrawing(Nanos span) { (void)span; }

    // Blocks until something happens that may give the loop work: an event
    // of the display, a watched descriptor, or the deadline (on the steady
    // clock). Returns at once when wake() was called meanwhile.
    virtual void wait(std::optional<Nanos> deadline) = 0;
    virtual void wake() = 0;

    // A drag of ours runs: the display follows the pointer, shows `icon` as
    // it (or its no-drop form while the window under it refuses), and turns
    // its moves and the release of the button into drag input
    // (postDragPointer) until dragEnded.
    virtual void dragStarted(HPOINTER icon) { (void)icon; }
    virtual void dragFeedback(bool canDrop) { (void)canDrop; }
    virtual void dragEnded() {}

    virtual LONG screenWidth() const { return 1024; }
    virtual LONG screenHeight() const { return 768; }
    virtual FontMetrics metrics(const std::string& fontNameSize) const {
        (void)fontNameSize;
        return {};
    }
    virtual void measureText(const Window&, const std::string& text, LONG& cx, LONG& cy) const {
        cx = static_cast<LONG>(text.size() * 8);
        cy = 16;
    }

    // A line of a presentation space, both ends included, in the window's own
    // coordinates (origin at its bottom left). It can be drawn only while the
    // window paints; false tells the caller that none is in progress.
    virtual bool drawLine(Window&, const POINTL& from, const POINTL& to, ULONG rgb) {
        (void)from;
        (void)to;
        (void)rgb;
        return false;
    }
    // Pop-up menus. showPopupMenu shows the items of a menu window (a
    // MenuState) with its top left corner at `at`, in desktop coordinates
    // (y up), or with item `onItem` there when it is not 0; `selected` is
    // the item that starts selected, 0 for none. The display reports a choice
    // and the menu's closing through the menu's posted messages, and answers
    // false when it has no way to show a menu.
    virtual bool showPopupMenu(Window& menu, const POINTL& at, USHORT onItem, USHORT selected) {
        (void)menu;
        (void)at;
        (void)onItem;
        (void)selected;
        return false;
    }
    // The items of the menu shown changed (an item was disabled, say).
    virtual void popupMenuChanged(Window&) {}
    // Takes the menu off the screen, if it is still there.
    virtual void hidePopupMenu(Window&) {}
    // The pointer in desktop coordinates (y up), when the display knows it.
    virtual std::optional<POINTL> pointerPosition() const { return std::nullopt; }

    // The colours a window is drawn in when its presentation parameters name
    // none, as 0x00RRGGBB.
    virtual ULONG defaultForeground(const Window&) const { return 0x000000; }
    virtual ULONG defaultBackground(const Window&) const { return 0xFFFFFF; }

    // Shows the desktop's file dialog for the layer's dialog window `dialog`
    // without blocking, and ends it with endFileDialog once the user is done.
    // False when the display has none to show.
    virtual bool showFileDialog(HWND dialog, const FileDialogRequest& request) {
        (void)dialog;
        (void)request;
        return false;
    }
    // Takes away a file dialog whose loop ended without the user (a quit,
    // the end of the session); it must not end the dialog any more.
    virtual void closeFileDialog(HWND dialog) { (void)dialog; }
};

// Made by WinInitialize: the Qt backend registers its factory when linked;
// without it the core uses a backend with no display.
using BackendFactory = std::unique_ptr<Backend> (*)();
void setBackendFactory(BackendFactory factory);
std::unique_ptr<Backend> makeHeadlessBackend();

} // namespace pm::core
