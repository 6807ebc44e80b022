// A new STARTUP event added by keyboard alone, as a person does it on a real
// X server: main panel, the STARTUP editor, Add Event, a title and the path
// of an executable script without an extension, OK, Save.
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using AddEvent = e2e::TavrelTest;

TEST_F(AddEvent, ByKeyboardAScriptWithoutExtensionIsSavedWithItsFolder) {
    const std::filesystem::path tools = dir / "tools";
    std::filesystem::create_directory(tools);
    const std::filesystem::path script = tools / "backup";
    std::ofstream(script) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    startTavrel({});
    const auto panel = x.waitWindow("Tavrel", 20s);
    ASSERT_TRUE(panel) << "the main panel did not appear";
    x.key(*panel, "alt+s");
    const auto editor = x.waitWindow("Manage STARTUP Events", 20s);
    ASSERT_TRUE(editor) << "Alt+S did not open the STARTUP editor";

    x.key(*editor, "alt+d");
    const auto add = x.waitWindow("Add STARTUP Event", 20s);
    ASSERT_TRUE(add) << "Alt+D did not open the add dialog";
    x.run("xdotool type --delay 20 'Nightly backup'");
    x.key(*add, "Tab");
    x.run("xdotool type --delay 20 '" + script.string() + "'");
    // Leaving the path field for the parameters.
    x.key(*add, "Tab Tab Tab");
    keepPicture(*add, "add_event_dialog.png");

    x.key(*add, "alt+s");
    const auto session = x.waitWindow("Session Settings", 20s);
    ASSERT_TRUE(session) << "Alt+S did not open the session settings";
    keepPicture(*session, "session_dialog.png");
    x.key(*session, "Escape");
    ASSERT_TRUE(x.waitGone(*session, 10s)) << "Escape did not cancel the session settings";

    x.key(*add, "alt+o");
    ASSERT_TRUE(x.waitGone(*add, 10s)) << "OK did not close the add dialog";
    x.key(*editor, "alt+v");
    ASSERT_TRUE(x.waitGone(*editor, 10s)) << "Save did not close the editor";

    const auto list = e2e::readList(dir / "STARTUP.DAT");
    ASSERT_TRUE(list && list->size() == 1u) << "not one event";
    const EVENTDATA& saved = list->front();
    EXPECT_STREQ(saved.Description, "Nightly backup");
    EXPECT_EQ(std::string(saved.PathAndFile), script.string());
    EXPECT_EQ(std::string(saved.WorkDir), tools.string());
    EXPECT_EQ(saved.ItemStart, 906);
    EXPECT_EQ(saved.EnabledEvent, 0);
    EXPECT_EQ(saved.DetectedProgType, 16386u);
}

} // namespace
