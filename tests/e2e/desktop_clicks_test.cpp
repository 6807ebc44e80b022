// Every dialog of Tavrel played with the mouse under a window manager, as a
// person meets it: each enabled control is clicked where the dialog's
// template puts it on the window as shown, and must react. A push button's
// command arrives (the window it opens appears, or the dialog ends), a radio
// button or check box changes its state (its picture changes), and an entry
// field takes the focus (a key typed next shows in it).
//
// The controls are found from the templates and the windows' real size: the
// layer turns dialog units into pixels by one factor across and one up, so a
// window's size in pixels over its size in units gives both.
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"

#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

#include "pm/win.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

enum class Reaction {
    Changes,   // its picture (or that of `watch`) changes: a state shown anew
    TakesKeys, // a key typed after the click shows in it
    Opens,     // a window titled `opens` appears; `close` (keys) ends it again
};

struct Click {
    USHORT id;
    Reaction reaction;
    std::string opens = {};
    std::string close = {};
    USHORT watch = 0; // the control whose picture tells, when not the one clicked
};

struct DialogCase {
    const char* name;
    ULONG dialog;      // its template
    std::string title; // its window's title
    // From a freshly started Tavrel to the dialog: keys, and the title of
    // the window they open.
    std::vector<std::pair<std::string, std::string>> keysFromPanel;
    bool shutdownRun = false; // reached through "tavrel -SHUTDOWN" instead
    std::vector<Click> clicks;
    // Buttons that end the dialog, each clicked on a dialog of its own.
    std::vector<USHORT> enders;
    // Controls of the template not clicked, and why.
    std::map<USHORT, std::string> notClicked;
};

const DialogCase kCases[] = {
    {"main panel",
     DLG_MAIN,
     "Tavrel",
     {},
     false,
     {
         {ID_MAIN_STARTUP, Reaction::Opens, "Manage STARTUP Events", "alt+v"},
         {ID_MAIN_SHUTDOWN, Reaction::Opens, "Manage SHUTDOWN Events", "alt+v"},
         {ID_MAIN_PREFERENCES, Reaction::Opens, "Preferences", "Escape"},
         {ID_MAIN_ABOUT, Reaction::Opens, "About", "Return"},
     },
     {},
     {}},
    {"list editor",
     DLG_EDIT,
     "Manage STARTUP Events",
     {{"alt+u", "Manage STARTUP Events"}},
     false,
     // A click in the list selects the record under it (the first one was).
     {{ID_EVENT_CONTAINER, Reaction::Changes}},
     {},
     {}},
    {"add event (900)",
     DLG_EVENTITEM,
     "Add STARTUP Event",
     {{"alt+u", "Manage STARTUP Events"}, {"alt+d", "Add STARTUP Event"}},
     false,
     // Last field first: the first one has the focus from the start.
     {
         {ID_ITEM_ENABLE, Reaction::Changes},
         {ID_ITEM_STARTPROT, Reaction::Opens, "Query Start Protocol", "Escape"},
         {ID_ITEM_WORKDIR, Reaction::TakesKeys},
         {ID_ITEM_PARMS, Reaction::TakesKeys},
         {ID_ITEM_SESSION, Reaction::Opens, "ATTENTION", "Return"}, // no program yet
         {ID_ITEM_FIND, Reaction::Opens, "Find StartUp Application", "Escape"},
         {ID_ITEM_PATH, Reaction::TakesKeys},
         {ID_ITEM_TITLE, Reaction::TakesKeys},
         {DID_OK, Reaction::Opens, "ATTENTION|ERROR", "Return"}, // not a program yet
     },
     {DID_CANCEL},
     {}},
    {"edit event (900)",
     DLG_EVENTITEM,
     "Edit STARTUP Event",
     {{"alt+u", "Manage STARTUP Events"}, {"alt+e", "Edit STARTUP Event"}},
     false,
     {
         {ID_ITEM_ENABLE, Reaction::Changes},
         {ID_ITEM_STARTPROT, Reaction::Opens, "Query Start Protocol", "Escape"},
         {ID_ITEM_WORKDIR, Reaction::TakesKeys},
         {ID_ITEM_PARMS, Reaction::TakesKeys},
         {ID_ITEM_SESSION, Reaction::Opens, "Session Settings", "Escape"},
         {ID_ITEM_FIND, Reaction::Opens, "Find StartUp Application", "Escape"},
         {ID_ITEM_PATH, Reaction::TakesKeys},
         {ID_ITEM_TITLE, Reaction::TakesKeys},
     },
     {DID_CANCEL, DID_OK},
     {}},
    {"session settings (800)",
     DLG_SESSION,
     "Session Settings",
     {{"alt+u", "Manage STARTUP Events"},
      {"alt+e", "Edit STARTUP Event"},
      {"alt+s", "Session Settings"}},
     false,
     // A text program in a window: the OS/2, DOS and PM kinds are open to it.
     {
         {ID_SES_CLOSEONEXIT, Reaction::Changes},
         {ID_SES_STARTMIN, Reaction::Changes},
         {ID_SES_OS2FULL, Reaction::Changes},
         {ID_SES_DOSFULL, Reaction::Changes},
         {ID_SES_DOSWINDOW, Reaction::Changes},
         {ID_SES_PM, Reaction::Changes},
         {ID_SES_OS2WINDOW, Reaction::Changes},
     },
     {DID_CANCEL, DID_OK},
     {{ID_SES_WINFULL, "disabled: not a WIN-OS/2 program"},
      {ID_SES_WINWINDOW, "disabled: not a WIN-OS/2 program"},
      {ID_SES_WIN31STD, "disabled: not a WIN-OS/2 program"},
      {ID_SES_WIN31ENH, "disabled: not a WIN-OS/2 program"},
      {ID_SES_SEPARATE, "disabled: not a WIN-OS/2 program"}}},
    {"event title (1500)",
     DLG_DESC,
     "Query Event Title",
     {{"alt+u", "Manage STARTUP Events"}, {"alt+t", "Query Event Title"}},
     false,
     {{ID_DESC_TITLE, Reaction::TakesKeys}},
     {DID_CANCEL, DID_OK},
     {}},
    {"start protocol (1600)",
     DLG_STARTPROT,
     "Query Start Protocol",
     {{"alt+u", "Manage STARTUP Events"}, {"alt+s", "Query Start Protocol"}},
     false,
     // The event waits for the previous one: Delay opens the other controls.
     {
         {ID_SP_DELAY, Reaction::Changes},
         {ID_SP_SPIN, Reaction::TakesKeys},
         {ID_SP_FROMSTART, Reaction::Changes},
         {ID_SP_FROMEND, Reaction::Changes},
         {ID_SP_WAIT, Reaction::Changes},
     },
     {DID_CANCEL, DID_OK},
     {}},
    {"event enabled (700)",
     DLG_ENABLED,
     "Edit Event Enabled",
     {{"alt+u", "Manage STARTUP Events"}, {"alt+n", "Edit Event Enabled"}},
     false,
     {{ID_ENABLED_CHECK, Reaction::Changes}},
     {DID_CANCEL, DID_OK},
     {}},
    {"preferences (1100)",
     DLG_PREFERENCES,
     "Preferences",
     {{"alt+p", "Preferences"}},
     false,
     {
         {ID_PREF_SHUTDOWN, Reaction::Changes},
         {ID_PREF_PANELMIN, Reaction::Changes},
         {ID_PREF_CLOSESUP, Reaction::Changes},
         {ID_PREF_RUNATLOGIN, Reaction::Changes},
         {ID_PREF_SMALL, Reaction::Changes},
         {ID_PREF_NORMAL, Reaction::Changes},
         {ID_PREF_PROMPT, Reaction::Changes},
         // Undo shows the stored preferences again: the panels' box clears.
         {ID_PREF_UNDO, Reaction::Changes, {}, {}, ID_PREF_PANELMIN},
     },
     {DID_CANCEL, ID_PREF_SAVE},
     {{ID_PREF_DUALBOOT, "disabled: no dual-boot facility on this system"}}},
    {"exit method (1200)",
     DLG_SDMETHOD,
     "Shutdown Method",
     {},
     true,
     {},
     {ID_SD_SYSTEM},
     {{ID_SD_DUALBOOT, "disabled: no dual-boot facility on this system"}}},
    {"About box", DLG_ABOUT, "About", {{"alt+a", "About"}}, false, {}, {DID_OK}, {}},
};

// Named in a failure's message by its name, not by its bytes.
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

std::string PrintCase(const ::testing::TestParamInfo<DialogCase>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += *c;
        }
    }
    return name;
}

// The controls a person can click: buttons, entry fields, spin buttons,
// multi-line fields and lists. Statics only show.
bool Clickable(const pm::DlgItem& item) {
    const std::string cls = item.cls;
    return (item.style & WS_VISIBLE) && cls != WC_STATIC && cls != WC_FRAME;
}

class DesktopClicks : public e2e::TavrelTest, public ::testing::WithParamInterface<DialogCase> {
  protected:
    void SetUp() override {
        e2e::TavrelTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        WriteFiles();
    }

    // A list of nine events of one text program (the first one selected in
    // the editor, waiting for the previous event; room for one more), and
    // preferences whose exit method is dual boot, which this system does not
    // have.
    void WriteFiles() {
        const fs::path program = dir / "TOOL.CMD";
        std::ofstream(program) << "exit 0\n";
        std::vector<EVENTDATA> events;
        for (int i = 0; i < 9; ++i) {
            EVENTDATA e{};
            std::snprintf(e.PathAndFile, sizeof e.PathAndFile, "%s", program.c_str());
            std::snprintf(e.Description, sizeof e.Description, "Tool %d", i + 1);
            e.ProgCat = 2;
            e.DetectedProgType = 2;
            e.ItemStart = ITEMSTART_WAIT;
            events.push_back(e);
        }
        e2e::writeList(dir / "STARTUP.DAT", events);
        e2e::writePrefs(dir / "PREF.DAT", PREFERENCE{FALSE, SDMETHOD_DUAL_BOOT, FALSE, 0, 0});
    }

    // Starts Tavrel and goes to the dialog of the case; its window.
    std::optional<std::string> OpenDialog(const DialogCase& c) {
        // No dual-boot facility, whatever the machine's environment says.
        std::map<std::string, std::string> env = {{"OS2_SHELL", ""}};
        if (c.shutdownRun) {
            // A SHUTDOWN run of an empty list that asks for the exit method.
            fs::remove(dir / "SHUTDOWN.DAT");
            e2e::writePrefs(dir / "PREF.DAT", PREFERENCE{TRUE, SDMETHOD_SHUTDOWN, FALSE, 0, 0});
            tavrel = startTavrel({"-SHUTDOWN"}, env);
            const auto confirm = x.waitWindow("Tavrel : Desktop", 20s);
            EXPECT_TRUE(confirm) << "the SHUTDOWN run did not ask for confirmation";
            if (!confirm) {
                return std::nullopt;
            }
            x.key(*confirm, "Return");
        } else {
            tavrel = startTavrel({}, env);
        }
        std::optional<std::string> at = c.shutdownRun ? std::nullopt : x.waitWindow("Tavrel", 20s);
        for (const auto& [keys, title] : c.keysFromPanel) {
            EXPECT_TRUE(at) << "no window to type " << keys << " into";
            if (!at) {
                return std::nullopt;
            }
            x.key(*at, keys);
            at = x.waitWindow(title, 20s);
        }
        auto window = x.waitWindow(c.title, 20s);
        EXPECT_TRUE(window) << c.name << " did not open";
        if (window) {
            EXPECT_TRUE(x.waitSettled(*window, 20s)) << c.name << " did not settle";
        }
        return window;
    }

    // Where the control stands inside the window, from the template.
    static e2e::Geometry Area(const pm::DlgTemplate& t, USHORT id, const e2e::Geometry& window) {
        const pm::DlgItem& frame = t.items.front();
        const double fx = static_cast<double>(window.width) / frame.cx;
        const double fy = static_cast<double>(window.height) / frame.cy;
        for (const pm::DlgItem& item : t.items) {
            if (item.id == id && &item != &frame) {
                const int left = static_cast<int>(std::lround(item.x * fx));
                const int top =
                    window.height - static_cast<int>(std::lround((item.y + item.cy) * fy));
                return e2e::Geometry{left, top, static_cast<int>(std::lround(item.cx * fx)),
                                     static_cast<int>(std::lround(item.cy * fy))};
            }
        }
        ADD_FAILURE() << "no control " << id << " in the template";
        return {};
    }

    // Clicks the control as a person would: a button in its middle, a
    // radio button or check box on its label just after the mark.
    void ClickControl(const std::string& window, const pm::DlgTemplate& t, USHORT id) {
        const auto g = x.geometry(window);
        ASSERT_TRUE(g);
        const e2e::Geometry a = Area(t, id, *g);
        int px = a.x + a.width / 2;
        for (const pm::DlgItem& item : t.items) {
            const ULONG kind = item.style & BS_PRIMARYSTYLES;
            if (item.id == id && std::string(item.cls) == WC_BUTTON && kind != BS_PUSHBUTTON) {
                px = a.x + std::min(a.width / 2, a.height * 2);
            }
        }
        x.click(g->x + px, g->y + a.y + a.height / 2);
    }

    // Waits until the pixels of a control differ from `before`.
    bool PictureChanges(const std::string& window, const e2e::Geometry& area,
                        const std::string& before) {
        return e2e::waitUntil([&] { return x.pixels(window, area) != before; }, 5s);
    }

    void Play(const std::string& window, const pm::DlgTemplate& t, const Click& click) {
        const auto g = x.geometry(window);
        ASSERT_TRUE(g);
        const e2e::Geometry area = Area(t, click.watch ? click.watch : click.id, *g);
        const std::string before = x.pixels(window, area);
        ClickControl(window, t, click.id);
        switch (click.reaction) {
        case Reaction::Changes:
            EXPECT_TRUE(PictureChanges(window, area, before)) << "the click changed nothing";
            break;
        case Reaction::TakesKeys:
            x.type("7");
            EXPECT_TRUE(PictureChanges(window, area, before)) << "a key typed did not show";
            break;
        case Reaction::Opens: {
            const auto opened = x.waitWindow(click.opens, 10s);
            ASSERT_TRUE(opened) << "the click did not open " << click.opens;
            // The new window has the keyboard: the keys reach it unasked.
            x.type(click.close);
            EXPECT_TRUE(x.waitGone(*opened, 10s)) << click.close << " did not close it";
            break;
        }
        }
    }

    pid_t tavrel = -1;
};

TEST_P(DesktopClicks, EveryEnabledControlTakesItsClick) {
    const DialogCase& c = GetParam();
    const pm::ResourceSet& res = tavrel::resources();
    ASSERT_TRUE(res.dialogs.count(c.dialog));
    const pm::DlgTemplate& t = res.dialogs.at(c.dialog);

    // The table holds every control a person could click, once.
    std::set<USHORT> listed;
    for (const Click& click : c.clicks) {
        EXPECT_TRUE(listed.insert(click.id).second) << click.id << " twice";
    }
    for (USHORT id : c.enders) {
        EXPECT_TRUE(listed.insert(id).second) << id << " twice";
    }
    for (const auto& [id, why] : c.notClicked) {
        EXPECT_TRUE(listed.insert(id).second) << id << " twice";
    }
    for (std::size_t i = 1; i < t.items.size(); ++i) {
        if (Clickable(t.items[i])) {
            EXPECT_TRUE(listed.count(t.items[i].id)) << "control " << t.items[i].id << " untested";
        }
    }

    for (std::size_t round = 0; round < std::max<std::size_t>(1, c.enders.size()); ++round) {
        if (round > 0) {
            ASSERT_TRUE(x.stop(tavrel, 20s));
        }
        const auto window = OpenDialog(c);
        ASSERT_TRUE(window);
        if (round == 0) {
            for (const Click& click : c.clicks) {
                SCOPED_TRACE("control " + std::to_string(click.id));
                Play(*window, t, click);
                if (HasFatalFailure()) {
                    return;
                }
            }
        }
        if (!c.enders.empty()) {
            SCOPED_TRACE("ending with control " + std::to_string(c.enders[round]));
            ClickControl(*window, t, c.enders[round]);
            EXPECT_TRUE(x.waitGone(*window, 10s)) << "the click did not end the dialog";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DesktopClicks, ::testing::ValuesIn(kCases), PrintCase);

} // namespace
