/*
 * Plays the user for a test by means of a script. Most chained calls only append an action to a
 * queue; the wait hook takes one action from the front whenever the program waits for input, so
 * each step meets the windows, menus and drags that exist at that moment. Other hooks record
 * message boxes, file dialogs and pop-up menus for the test to inspect afterwards. The hooks, the
 * clock and the screen and pointer overrides sit in the layer's shared state, so one Driver at a
 * time can be in charge, and its destructor takes them out again.
 */
#include "pm/testing/driver.h"

#include "controls/menu_state.h"
#include "core/file_dialog.h"
#include "core/message_box_hook.h"
#include "core/state.h"
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>

#include <deque>

namespace pm::testing {

using pm::core::LayerState;
using pm::core::ManualClock;
using pm::core::state;

struct Driver::Impl {
    ManualClock clock;
    std::deque<std::function<bool()>> actions; // false: the action could not be done
    std::vector<MessageBoxRecord> boxes;
    std::vector<FileDialogRecord> fileDialogs;
    std::vector<PopupMenuRecord> menus;
    FileDragView fileDrag;
    bool starved = false;
};

namespace {

HWND focusWindow() {
    return WinQueryFocus(HWND_DESKTOP);
}

void input(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    pm::core::postInput(hwnd, msg, mp1, mp2);
}

// Ends the open file dialog; a test failure when none is open.
bool answerFileDialog(const std::optional<std::string>& chosen) {
    const HWND dialog = pm::core::openFileDialog();
    if (!dialog) {
        ADD_FAILURE() << "no file dialog is open";
        return false;
    }
    pm::core::endFileDialog(dialog, chosen);
    return true;
}

// Keys go to the focus window, or to the innermost modal window when nothing has the focus. The
// choice is made when the action runs, not when it is scripted.
void charInput(USHORT kc, USHORT ch, USHORT vk) {
    const HWND target = focusWindow() ? focusWindow() : Driver::activeModal();
    input(target, WM_CHAR, MPFROM2SHORT(kc, 0), MPFROM2SHORT(ch, vk));
}

// Copies the whole tree, submenus included, so that a record keeps the texts and disabled states
// from the moment the menu opened, whatever happens to the menu later.
std::vector<PopupMenuItem> recordItems(const std::vector<pm::controls::MenuItem>& items) {
    std::vector<PopupMenuItem> out;
    out.reserve(items.size());
    for (const pm::controls::MenuItem& i : items) {
        out.push_back({i.id, i.text, i.style, i.disabled(), recordItems(i.submenu)});
    }
    return out;
}

// Searches depth first and returns the first match, so an id in an earlier item's submenu wins
// over the same id further down the outer level. Separators never match, whatever their id.
const PopupMenuItem* findItem(const std::vector<PopupMenuItem>& items, USHORT id) {
    for (const PopupMenuItem& i : items) {
        if (i.id == id && !(i.style & MIS_SEPARATOR)) {
            return &i;
        }
        if (const PopupMenuItem* inner = findItem(i.submenu, id)) {
            return inner;
        }
    }
    return nullptr;
}

// The pop-up menu open now, or nullptr (with a test failure naming `what`).
pm::controls::MenuState* openMenu(const char* what) {
    pm::controls::MenuState* m = pm::controls::menuState(state().popupMenu);
    if (!m || !m->open) {
        ADD_FAILURE() << what << ": no pop-up menu is open";
        return nullptr;
    }
    return m;
}

} // namespace

const PopupMenuItem* PopupMenuRecord::item(USHORT id) const {
    return findItem(items, id);
}

Driver::Driver() : impl_(new Impl) {
    LayerState& s = state();
    s.clock = &impl_->clock;
    // The hook's result is that of the action: false means the step could not be done, and the
    // action has then already reported a test failure.
    s.waitHook = [this](std::optional<pm::core::Nanos>) {
        if (impl_->actions.empty()) {
            impl_->starved = true;
            ADD_FAILURE() << "the program waits for input but the test supplied no further action";
            return false;
        }
        // The action leaves the queue before it runs. It may therefore append further actions, or
        // start a nested loop whose waits take the next action and not this one again.
        auto action = std::move(impl_->actions.front());
        impl_->actions.pop_front();
        return action();
    };
    // Only records the request. The dialog stays open until a pickFile or cancelFileDialog action
    // ends it.
    s.fileDialogHook = [this](HWND, const pm::core::FileDialogRequest& r) {
        impl_->fileDialogs.push_back(
            FileDialogRecord{r.owner, r.title, r.folder, r.filter, r.fileName, r.save});
    };
    pm::core::setMessageBoxHook([this](const pm::core::MessageBoxEvent& e) {
        impl_->boxes.push_back(MessageBoxRecord{e.owner, e.caption, e.text, e.style, e.result});
    });
    s.popupMenuHook = [this](const pm::core::PopupMenuEvent& e) {
        if (e.opened) {
            const pm::controls::MenuState* m = pm::controls::menuState(e.menu);
            // The final 0 is the chosen id, which stays 0 until the closing event fills it in.
            impl_->menus.push_back(
                PopupMenuRecord{e.menu, e.owner, e.at, e.options,
                                m ? recordItems(m->items) : std::vector<PopupMenuItem>{}, 0});
            return;
        }
        // Searched from the newest back, because the same menu may have been shown before and its
        // older records must keep their own choice. If the list was cleared while the menu was
        // open, nothing matches and the choice is not recorded.
        for (auto it = impl_->menus.rbegin(); it != impl_->menus.rend(); ++it) {
            if (it->menu == e.menu) {
                it->chosen = e.chosen;
                break;
            }
        }
    };
}

Driver::~Driver() {
    LayerState& s = state();
    // Unused actions mean the program waited less often than the script expected. This is reported
    // only if the test has not failed already, since an earlier failure often leaves steps behind.
    if (!impl_->actions.empty() && !::testing::Test::HasFailure()) {
        ADD_FAILURE() << impl_->actions.size() << " scripted action(s) were never used";
    }
    // The hooks capture this Driver and the clock lives inside impl_, so they must all be detached
    // before impl_ is deleted.
    s.waitHook = nullptr;
    s.fileDialogHook = nullptr;
    s.clock = nullptr;
    s.screenOverride.reset();
    s.pointerOverride.reset();
    s.popupMenuHook = nullptr;
    pm::core::setMessageBoxHook(nullptr);
    delete impl_;
}

Driver& Driver::answerMessageBox(ULONG mbid) {
    impl_->actions.push_back([mbid] {
        const HWND box = activeModal();
        const HWND button = WinWindowFromID(box, mbid);
        if (!button) {
            ADD_FAILURE() << "no message box with button " << mbid << " is open";
            return false;
        }
        // The click is posted, so the box is still open when the action returns; it ends once its
        // loop handles the message. A following action runs only at the next wait.
        input(button, WM_BUTTON1CLICK, MPVOID, MPVOID);
        return true;
    });
    return *this;
}

Driver& Driver::pickFile(const std::string& fullPath) {
    impl_->actions.push_back([fullPath] { return answerFileDialog(fullPath); });
    return *this;
}

Driver& Driver::cancelFileDialog() {
    impl_->actions.push_back([] { return answerFileDialog(std::nullopt); });
    return *this;
}

Driver& Driver::chooseMenuItem(USHORT id) {
    impl_->actions.push_back([id] {
        pm::controls::MenuState* m = openMenu("chooseMenuItem");
        if (!m) {
            return false;
        }
        const pm::controls::MenuItem* item = pm::controls::findMenuItem(m->items, id, true);
        if (!item || !item->choosable()) {
            ADD_FAILURE() << "the open pop-up menu has no item " << id << " to choose";
            return false;
        }
        // Checked apart from the test above so that the failure tells a disabled item from one
        // that is absent.
        if (item->disabled()) {
            ADD_FAILURE() << "item " << id << " of the open pop-up menu is disabled";
            return false;
        }
        pm::controls::postMenuChoice(state().popupMenu, m->serial, id);
        return true;
    });
    return *this;
}

Driver& Driver::dismissMenu() {
    impl_->actions.push_back([] {
        pm::controls::MenuState* m = openMenu("dismissMenu");
        if (!m) {
            return false;
        }
        pm::controls::postMenuDismissal(state().popupMenu, m->serial);
        return true;
    });
    return *this;
}

Driver& Driver::click(ULONG id) {
    impl_->actions.push_back([id] {
        // A modal window takes precedence over the active one, so an id used in both is looked up
        // in the modal window.
        HWND top = activeModal();
        if (!top) {
            top = WinQueryActiveWindow(HWND_DESKTOP);
        }
        const HWND control = WinWindowFromID(top, id);
        if (!control) {
            ADD_FAILURE() << "no control " << id << " in the active window";
            return false;
        }
        input(control, WM_BUTTON1CLICK, MPVOID, MPVOID);
        return true;
    });
    return *this;
}

// The handle is captured when scripted, so unlike click() this suits only a window that exists by
// then.
Driver& Driver::clickWindow(HWND hwnd) {
    impl_->actions.push_back([hwnd] {
        input(hwnd, WM_BUTTON1CLICK, MPVOID, MPVOID);
        return true;
    });
    return *this;
}

Driver& Driver::key(USHORT vk) {
    impl_->actions.push_back([vk] {
        charInput(KC_VIRTUALKEY, 0, vk);
        return true;
    });
    return *this;
}

Driver& Driver::altChar(char ch) {
    impl_->actions.push_back([ch] {
        // The cast to UCHAR stops sign extension: where char is signed, 0xE4 would otherwise
        // arrive as 0xFFE4 and not 0x00E4.
        charInput(KC_CHAR | KC_ALT, static_cast<UCHAR>(ch), 0);
        return true;
    });
    return *this;
}

Driver& Driver::type(const std::string& text) {
    impl_->actions.push_back([text] {
        // One WM_CHAR per character, as a keyboard gives them, not per byte.
        for (char32_t ch : pm::core::utf8Decode(text)) {
            // The character code travels in 16 bits, and a cast would silently cut it. Characters
            // before the offending one have been posted by then and stay posted.
            if (ch > 0xFFFF) {
                ADD_FAILURE() << "a WM_CHAR carries no character beyond U+FFFF";
                return false;
            }
            charInput(KC_CHAR, static_cast<USHORT>(ch), 0);
        }
        return true;
    });
    return *this;
}

// Moves the manual clock only when its turn comes, so actions queued earlier still see the old
// time. No real time passes.
Driver& Driver::advance(std::chrono::milliseconds d) {
    impl_->actions.push_back([this, d] {
        impl_->clock.advance(d);
        return true;
    });
    return *this;
}

// Runs test code between two inputs, for instance to check a state in the middle of a dialog.
// Actions it adds go to the end of the queue, behind those already scripted. An empty function
// would throw when called.
Driver& Driver::then(std::function<void()> step) {
    impl_->actions.push_back([step = std::move(step)] {
        step();
        return true;
    });
    return *this;
}

namespace {

// Builds the action shared by the five calls below. Whether a drag is active is tested when the
// action runs, because the input that starts the drag is usually scripted just before it.
std::function<bool()> dragAction(HWND hwnd, POINTL pt, pm::core::DragPointerEvent what) {
    return [hwnd, pt, what] {
        if (!state().drag.active) {
            ADD_FAILURE() << "no drag is under way";
            return false;
        }
        pm::core::postDragPointer(hwnd, pt, what);
        return true;
    };
}

} // namespace

Driver& Driver::dragOver(HWND hwnd, POINTL pt) {
    impl_->actions.push_back(dragAction(hwnd, pt, pm::core::DragMoved));
    return *this;
}
Driver& Driver::dragOutside() {
    // A null window handle stands for a place outside the program's windows; the point is then
    // just a filler.
    impl_->actions.push_back(dragAction(NULLHANDLE, POINTL{0, 0}, pm::core::DragMoved));
    return *this;
}
Driver& Driver::drop(HWND hwnd, POINTL pt) {
    impl_->actions.push_back(dragAction(hwnd, pt, pm::core::DragReleased));
    return *this;
}
Driver& Driver::dropOutside() {
    impl_->actions.push_back(dragAction(NULLHANDLE, POINTL{0, 0}, pm::core::DragReleased));
    return *this;
}
Driver& Driver::cancelDrag() {
    impl_->actions.push_back(dragAction(NULLHANDLE, POINTL{0, 0}, pm::core::DragCancelled));
    return *this;
}

namespace {

std::vector<std::string> fileUris(const std::vector<std::string>& paths) {
    std::vector<std::string> uris;
    uris.reserve(paths.size());
    for (const std::string& p : paths) {
        uris.push_back(QUrl::fromLocalFile(QString::fromStdString(p)).toEncoded().toStdString());
    }
    return uris;
}

// Guards the calls that imitate a drag from another program, which must not be mixed with one the
// program itself has started.
bool noDragOfOurs() {
    if (state().drag.active) {
        ADD_FAILURE() << "a drag of the program's own is under way";
        return false;
    }
    return true;
}

} // namespace

Driver& Driver::dragUrisOver(HWND hwnd, POINTL pt, std::vector<std::string> uris) {
    impl_->actions.push_back([this, hwnd, pt, uris = std::move(uris)] {
        if (!noDragOfOurs()) {
            return false;
        }
        impl_->fileDrag.reply = pm::core::foreignDragOver(hwnd, pt, uris);
        // Cleared so that a test does not read the result of an earlier drop as belonging to this
        // drag.
        impl_->fileDrag.dropTaken = false;
        return true;
    });
    return *this;
}
Driver& Driver::dropUris(HWND hwnd, POINTL pt, std::vector<std::string> uris) {
    impl_->actions.push_back([this, hwnd, pt, uris = std::move(uris)] {
        if (!noDragOfOurs()) {
            return false;
        }
        // A drop is preceded by a move to the same point, as with a real pointer. The drop is then
        // delivered whatever the reply was, so a test can look at both answers.
        impl_->fileDrag.reply = pm::core::foreignDragOver(hwnd, pt, uris);
        impl_->fileDrag.dropTaken = pm::core::foreignDrop(hwnd, pt, uris);
        return true;
    });
    return *this;
}
Driver& Driver::dragFilesOver(HWND hwnd, POINTL pt, const std::vector<std::string>& paths) {
    return dragUrisOver(hwnd, pt, fileUris(paths));
}
Driver& Driver::dropFiles(HWND hwnd, POINTL pt, const std::vector<std::string>& paths) {
    return dropUris(hwnd, pt, fileUris(paths));
}
Driver& Driver::dragFilesAway() {
    impl_->actions.push_back([this] {
        pm::core::foreignDragLeave();
        // The reply of the last move is left as it was; only the drop result is reset.
        impl_->fileDrag.dropTaken = false;
        return true;
    });
    return *this;
}
const FileDragView& Driver::fileDrag() const {
    return impl_->fileDrag;
}

DragView Driver::drag() {
    const pm::core::DragState& d = state().drag;
    return DragView{d.active, d.source, d.pointer, d.over, d.accepted};
}

// Measures real time, for things the manual clock cannot hurry, such as a child process ending.
// The condition is tested before the limit, so one that already holds succeeds even with a limit
// of 0. Events are processed between tests, as the condition may depend on their handlers.
Driver& Driver::waitReal(std::function<bool()> done, std::chrono::milliseconds limit) {
    impl_->actions.push_back([done = std::move(done), limit] {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() >= limit.count()) {
                ADD_FAILURE() << "waited " << limit.count()
                              << " ms for the operating system in vain";
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return true;
    });
    return *this;
}

// The reference is to the live list. A menu opened later may move the elements, so do not keep a
// pointer to one across further steps.
const std::vector<PopupMenuRecord>& Driver::popupMenus() const {
    return impl_->menus;
}
void Driver::clearPopupMenus() {
    impl_->menus.clear();
}

const std::vector<MessageBoxRecord>& Driver::messageBoxes() const {
    return impl_->boxes;
}
void Driver::clearMessageBoxes() {
    impl_->boxes.clear();
}
const std::vector<FileDialogRecord>& Driver::fileDialogs() const {
    return impl_->fileDialogs;
}
bool Driver::starved() const {
    return impl_->starved;
}
std::size_t Driver::pendingActions() const {
    return impl_->actions.size();
}

std::chrono::milliseconds Driver::now() const {
    // Fractions are cut off, so 1.9 ms reads as 1 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(impl_->clock.now());
}

HWND Driver::activeModal() {
    const auto& stack = state().modalStack;
    // The innermost modal window is last on the stack. Handles that no longer lead to a window are
    // passed over, so an outer dialog can be found beneath them.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (pm::core::rawWindow(*it)) {
            return *it;
        }
    }
    return NULLHANDLE;
}

void Driver::setScreenSize(LONG cx, LONG cy) {
    state().screenOverride = std::make_pair(cx, cy);
}

Driver& Driver::setPointerPos(POINTL desktop) {
    // Takes effect at once although it chains like the queued steps. To move the pointer partway
    // through a script, call it from within then().
    state().pointerOverride = desktop;
    return *this;
}

int pumpMessages() {
    int n = 0;
    QMSG m{};
    // Messages that handlers post meanwhile are dispatched and counted too, so the result can
    // exceed the number waiting at the start. Scripted actions are not needed for this.
    while (pm::core::nextMessage(m, false)) {
        WinDispatchMsg(0, &m);
        ++n;
    }
    return n;
}

} // namespace pm::testing
