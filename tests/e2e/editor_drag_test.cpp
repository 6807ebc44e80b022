// Records of the list editor dragged with the real pointer on a real X
// server: one dropped below the last record moves there, one dropped on the
// trash can is gone, one held at the bottom edge of a list longer than its
// window scrolls it to the end; Save writes what the list shows.
#include "e2e/dialog_places.h"
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_data.h"
#include "pm/shell.h"
#include "resources/tavrel_ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

EVENTDATA Event(const std::string& title, const std::string& path, ULONG delay) {
    EVENTDATA e{};
    std::strncpy(e.PathAndFile, path.c_str(), sizeof e.PathAndFile - 1);
    e.ProgCat = PROG_PM;
    std::strncpy(e.Description, title.c_str(), sizeof e.Description - 1);
    e.ItemStart = ITEMSTART_WAIT;
    e.Delay = delay;
    return e;
}

class EditorDrag : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        e2e::TavrelTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        WriteList({Event("Mail", "/bin/sh", 1), Event("Backup", "/bin/true", 2),
                   Event("Editor", "/bin/ls", 3)});
    }
    void WriteList(std::vector<EVENTDATA> list) {
        records = std::move(list);
        e2e::writeList(dir / "STARTUP.DAT", records);
    }
    void OpenEditor() {
        editor = openStartupEditor();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(x.waitSettled(*editor, 20s)) << "the editor did not settle";
        const auto g = x.geometry(*editor);
        ASSERT_TRUE(g);
        window = *g;
        places.emplace(DLG_EDIT, window);
        // The records are drawn once the list's rows show.
        e2e::waitUntil(
            [&] {
                FindRows();
                return rows.size() >= 3u;
            },
            20s);
        ASSERT_LE(rows.size(), records.size()) << "more rows were found than records";
        ASSERT_GE(rows.size(), 3u) << "the records were not found in the list";
    }
    int ScreenX(double du) const { return places->screenX(du); }
    int ScreenY(double du) const { return places->screenY(du); }
    // The records' rows, top to bottom: where the "Icon" column (the first
    // of the list) shows something other than the white of the list for at
    // least a small icon's height.
    void FindRows() {
        rows.clear();
        const std::string png = (dir / "list.png").string();
        ASSERT_TRUE(x.screenshot(png));
        const e2e::Geometry list = places->control(ID_EVENT_CONTAINER);
        const int column = list.x + 18;
        const int top = list.y;
        const int bottom = list.y + list.height;
        std::istringstream in(x.run("convert '" + png + "' -crop 1x" +
                                    std::to_string(bottom - top) + "+" + std::to_string(column) +
                                    "+" + std::to_string(top) + " -depth 8 txt:-"));
        std::vector<bool> ink(static_cast<std::size_t>(bottom - top), false);
        std::string line;
        while (std::getline(in, line)) {
            int cx = 0;
            int cy = 0;
            if (line.empty() || line[0] == '#' ||
                std::sscanf(line.c_str(), "%d,%d:", &cx, &cy) != 2 || cy < 0 ||
                cy >= bottom - top) {
                continue;
            }
            ink[static_cast<std::size_t>(cy)] = line.find("#FFFFFF") == std::string::npos;
        }
        for (std::size_t y = 0; y < ink.size();) {
            std::size_t end = y;
            while (end < ink.size() && ink[end]) {
                ++end;
            }
            if (end - y >= 20) {
                rows.push_back(top + static_cast<int>((y + end) / 2));
            }
            y = end + 1;
        }
        // The heading's text is shorter than an icon; anything taller above
        // the records would be a heading drawn otherwise.
    }
    // Presses the button on the record in row `row`, moves the pointer in
    // steps to (toX, toY), holds it there for `hold` and releases it.
    void Drag(std::size_t row, int toX, int toY, std::chrono::milliseconds hold = 0ms) {
        const int fromX = ScreenX(60);
        const int fromY = rows[row];
        x.run("xdotool windowfocus --sync " + *editor);
        x.run("xdotool mousemove --sync " + std::to_string(fromX) + " " + std::to_string(fromY) +
              " mousedown 1");
        for (int step = 1; step <= 10; ++step) {
            const int px = fromX + (toX - fromX) * step / 10;
            const int py = fromY + (toY - fromY) * step / 10;
            x.run("xdotool mousemove --sync " + std::to_string(px) + " " + std::to_string(py));
            // A hand's pace: the list follows a drag move by move.
            std::this_thread::sleep_for(30ms);
        }
        // Held still at the edge, the list scrolls on its timer: the time
        // held is what makes it scroll.
        std::this_thread::sleep_for(hold);
        const e2e::Geometry list = ListInWindow();
        const std::string before = x.pixels(*editor, list);
        x.run("xdotool mouseup 1");
        // The drop line goes, and the records stand in their new places.
        EXPECT_TRUE(x.waitRedrawn(*editor, list, before, 20s))
            << "the list did not change at the drop";
    }
    // The list's rectangle inside the editor's window.
    e2e::Geometry ListInWindow() const {
        e2e::Geometry list = places->control(ID_EVENT_CONTAINER);
        list.x -= window.x;
        list.y -= window.y;
        return list;
    }
    void SaveAndExpect(const std::vector<std::size_t>& order) {
        x.key(*editor, "alt+v");
        EXPECT_TRUE(x.waitGone(*editor, 20s)) << "Save did not close the editor";
        std::vector<EVENTDATA> expected;
        std::vector<std::string> titles;
        for (std::size_t i : order) {
            expected.push_back(records[i]);
            titles.emplace_back(records[i].Description);
        }
        EXPECT_EQ(e2e::listTitles(dir / "STARTUP.DAT"), titles);
        EXPECT_TRUE(e2e::readBytes(dir / "STARTUP.DAT") == e2e::listBytes(expected))
            << "STARTUP.DAT does not hold the list as dragged";
    }

    std::vector<EVENTDATA> records;
    std::optional<std::string> editor;
    e2e::Geometry window;
    std::optional<e2e::DialogPlaces> places;
    std::vector<int> rows;
};

TEST_F(EditorDrag, TheFirstRecordDroppedBelowTheThirdMovesToTheEnd) {
    OpenEditor();
    // The empty part of the list, well below the last record.
    Drag(0, ScreenX(60), ScreenY(12));
    SaveAndExpect({1, 2, 0});
}

TEST_F(EditorDrag, ARecordDroppedOnTheTrashCanIsGone) {
    OpenEditor();
    // The middle of the trash picture, where a person drops it.
    Drag(1, places->middleX(ID_EDIT_TRASHICON), places->middleY(ID_EDIT_TRASHICON));
    SaveAndExpect({0, 2});
}

TEST_F(EditorDrag, ARecordHeldAtTheBottomEdgeScrollsTheListAndGoesToItsEnd) {
    std::vector<EVENTDATA> ten;
    for (int i = 0; i < 10; ++i) {
        ten.push_back(Event("Event " + std::to_string(i), "/bin/true", 1));
    }
    WriteList(ten);
    OpenEditor();
    ASSERT_LT(rows.size(), 10u) << "the list shows every record: nothing to scroll";
    // The lowest pixels of the list, held until the last record has come
    // into view under the pointer.
    const e2e::Geometry list = places->control(ID_EVENT_CONTAINER);
    Drag(0, ScreenX(60), list.y + list.height - 3, 2s);
    SaveAndExpect({1, 2, 3, 4, 5, 6, 7, 8, 9, 0});
}

} // namespace
