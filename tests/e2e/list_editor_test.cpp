// The list editor opened from the main panel and used by keyboard alone, on
// a real X server: a list of three events reordered by Pickup and Move, and
// saved.
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// An event whose every field says which event it is, so that a field taken
// from the wrong event, or lost, shows in the saved file.
EVENTDATA Event(const std::string& title, const std::string& path, ULONG delay, ULONG category) {
    EVENTDATA e{};
    std::strncpy(e.PathAndFile, path.c_str(), sizeof e.PathAndFile - 1);
    e.ProgCat = category;
    std::strncpy(e.Description, title.c_str(), sizeof e.Description - 1);
    std::strncpy(e.Parms, ("--from " + title).c_str(), sizeof e.Parms - 1);
    e.ItemStart = ITEMSTART_DELAY;
    e.Delay = delay;
    e.StartDelay = STARTDELAY_FROM_END;
    e.EnabledEvent = delay == 2 ? 1 : 0; // the second one disabled
    return e;
}

using ListEditor = e2e::TavrelTest;

TEST_F(ListEditor, PickupTheFirstMoveItBehindTheLastAndSave) {
    const EVENTDATA first = Event("Mail", "/usr/bin/mail-client", 1, 3);
    const EVENTDATA second = Event("Backup", "/usr/local/bin/backup.sh", 2, 2);
    const EVENTDATA third = Event("Editor", "*", 3, 1);
    e2e::writeList(dir / "STARTUP.DAT", {first, second, third});
    const auto editor = openStartupEditor();
    ASSERT_TRUE(editor);

    // The first record is selected at the opening: pick it up, go to the
    // last record, move the picked-up one behind it, and save.
    x.key(*editor, "alt+p");
    x.key(*editor, "End");
    x.key(*editor, "alt+m");
    x.key(*editor, "alt+v");
    EXPECT_TRUE(x.waitGone(*editor, 20s)) << "Save did not close the editor";

    EXPECT_EQ(e2e::listTitles(dir / "STARTUP.DAT"),
              (std::vector<std::string>{"Backup", "Editor", "Mail"}));
    // Byte for byte: the gaps of the records stay zero, every field as loaded.
    EXPECT_TRUE(e2e::readBytes(dir / "STARTUP.DAT") == e2e::listBytes({second, third, first}))
        << "STARTUP.DAT is not the loaded records in the new order";
    EXPECT_TRUE(x.waitWindow("Tavrel", 5s)) << "the main panel went away with the editor";
}

} // namespace
