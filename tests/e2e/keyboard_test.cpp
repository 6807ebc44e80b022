// The keyboard on a real X server, pressed as a person presses it: the
// dialog's keys reach it whichever control has the focus, and an attached
// accelerator table comes before every control.
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class Keyboard : public e2e::TavrelTest {
  protected:
    // Waits until `file` holds `count` lines; the limit is a safety net.
    static std::vector<std::string> WaitForLines(const fs::path& file, std::size_t count) {
        std::vector<std::string> lines;
        e2e::waitUntil(
            [&] {
                lines = ReadLines(file);
                return lines.size() >= count;
            },
            20s);
        return lines;
    }

    // The exit question of the status panel, asked and answered.
    void ExpectExitQuestion(const std::string& panel, const std::string& keys,
                            const std::string& answer) {
        SCOPED_TRACE(keys);
        x.key(panel, keys);
        const auto box = x.waitWindow("ATTENTION", 10s);
        ASSERT_TRUE(box) << keys << " did not ask the exit question";
        x.key(*box, answer);
        EXPECT_TRUE(x.waitGone(*box, 10s));
    }
};

TEST_F(Keyboard, AcceleratorsReachTheFrameWhileTheEntryFieldHasTheFocus) {
    const fs::path out = dir / "probe.log";
    x.start(e2e::binDir() + "/key_probe", {out.string()}, dir.string());
    const auto probe = x.waitWindow("Keys", 20s);
    ASSERT_TRUE(probe) << "the test dialog did not appear";

    // The entry field has the focus and takes the typing; the table's Alt
    // letters in both cases and its Ctrl letter become the frame's commands
    // and leave the field's text alone.
    x.key(*probe, "a b alt+x alt+shift+x ctrl+s");
    // Alt+a is no accelerator: the mnemonic of the "~Apply" button.
    x.key(*probe, "alt+a");
    EXPECT_EQ(WaitForLines(out, 4), (std::vector<std::string>{
                                        "command 77 [ab]",
                                        "command 77 [ab]",
                                        "command 78 [ab]",
                                        "command 108 [ab]",
                                    }));
}

TEST_F(Keyboard, StatusPanelAsksTheExitQuestionFromEveryWayToItsExitButton) {
    // One event that waits ten minutes: the run stays in its delay.
    EVENTDATA wait{};
    std::strcpy(wait.Description, "Later");
    std::strcpy(wait.PathAndFile, "/bin/true");
    wait.ProgCat = 3;
    wait.ItemStart = ITEMSTART_DELAY;
    wait.StartDelay = STARTDELAY_FROM_START;
    wait.Delay = 600;
    e2e::writeList(dir / "STARTUP.DAT", {wait});
    // Without preferences the panel opens minimized, and a window manager
    // keeps it so: the panel is asked for open.
    e2e::writePrefs(dir / "PREF.DAT", PREFERENCE{FALSE, SDMETHOD_SHUTDOWN, FALSE, 0, 0});

    const pid_t tavrel = startTavrel({"-STARTUP"});
    const auto panel = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(panel) << "the status panel did not appear";

    // Return on the Exit button, the first tab stop, which has the focus.
    ExpectExitQuestion(*panel, "Return", "alt+n");

    // A click in the list gives it the focus; from there Tab leads to the
    // Exit button, and Return presses it. The button keeps the focus after
    // the question; Backtab leads back to the list, where the button's
    // letter works plain (the list takes no text) and with Alt.
    const auto g = x.geometry(*panel);
    ASSERT_TRUE(g);
    x.run("xdotool mousemove --window " + *panel + " " + std::to_string(g->width / 2) + " " +
          std::to_string(g->height / 2) + " click 1");
    ExpectExitQuestion(*panel, "Tab Return", "alt+n");
    ExpectExitQuestion(*panel, "shift+Tab x", "n");
    ExpectExitQuestion(*panel, "shift+Tab alt+x", "alt+y");
    EXPECT_EQ(x.waitExit(tavrel, 20s), std::optional<int>(0)) << "Yes did not end the run";
}

TEST_F(Keyboard, TabWalksTheMainPanelsButtonsInTemplateOrderAndReturnPressesTheFocusedOne) {
    startTavrel({});
    const auto panel = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(panel) << "the main panel did not appear";

    // The first button has the focus; three Tabs lead to the fourth, About.
    x.key(*panel, "Tab Tab Tab Return");
    auto about = x.waitWindow("About", 10s);
    ASSERT_TRUE(about) << "Return on the fourth button did not open the About box";
    x.key(*about, "Return");
    ASSERT_TRUE(x.waitGone(*about, 10s));

    // Back on About: four Tabs go round the four buttons to it again, and
    // Backtab is the way back.
    x.key(*panel, "Tab Tab Tab Tab Return");
    about = x.waitWindow("About", 10s);
    ASSERT_TRUE(about) << "four Tabs did not come round to the About button";
    x.key(*about, "Return");
    ASSERT_TRUE(x.waitGone(*about, 10s));
    x.key(*panel, "shift+Tab shift+Tab shift+Tab shift+Tab Return");
    about = x.waitWindow("About", 10s);
    ASSERT_TRUE(about) << "four Backtabs did not come round to the About button";
    x.key(*about, "Return");
    ASSERT_TRUE(x.waitGone(*about, 10s));
}

} // namespace
