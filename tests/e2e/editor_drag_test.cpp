// Records of the list editor dragged with the real pointer on a real X
// server, and on weston (TAVREL_E2E_DISPLAY=wayland): one dropped below the
// last record moves there, the drop line showing while it is held there;
// one dropped on the trash can is gone, the pointer crossed out over the
// dialog on the way and not over the can; one held at the bottom edge of a
// list longer than its window scrolls it to the end; Save writes what the
// list shows.
#include "e2e/dialog_places.h"
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_data.h"
#include "pm/shell.h"
#include "resources/tavrel_ids.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// The pixels of a rectangle of a PNG picture, row by row, as 0xRRGGBB.
std::vector<unsigned> Pixels(e2e::XvfbSession& x, const std::string& png, const e2e::Geometry& r) {
    std::vector<unsigned> out(static_cast<std::size_t>(r.width * r.height), 0);
    std::istringstream in(x.run("convert '" + png + "' -crop " + std::to_string(r.width) + "x" +
                                std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " -depth 8 txt:-"));
    for (std::string line; std::getline(in, line);) {
        int cx = 0;
        int cy = 0;
        const auto hash = line.find('#');
        if (line.empty() || line[0] == '#' || hash == std::string::npos ||
            std::sscanf(line.c_str(), "%d,%d:", &cx, &cy) != 2 || cx < 0 || cy < 0 ||
            cx >= r.width || cy >= r.height) {
            continue;
        }
        out[static_cast<std::size_t>(cy * r.width + cx)] =
            static_cast<unsigned>(std::strtoul(line.substr(hash + 1, 6).c_str(), nullptr, 16));
    }
    return out;
}

bool Dark(unsigned rgb) {
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 100;
}

class EditorDrag : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        // Without the frame Qt draws around its windows on Wayland the
        // window's rectangle is the dialog's, as the client area is on X.
        setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 1);
        e2e::TavrelTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (x.wayland() && !x.waylandInput()) {
            GTEST_SKIP() << "weston runs without the tests' input module (e2e_weston_input.so)";
        }
        WriteList({Event("Mail", "/bin/sh", 1), Event("Backup", "/bin/true", 2),
                   Event("Editor", "/bin/ls", 3)});
    }
    void TearDown() override {
        unsetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");
        e2e::TavrelTest::TearDown();
    }
    void WriteList(std::vector<EVENTDATA> list) {
        records = std::move(list);
        e2e::writeList(dir / "STARTUP.DAT", records);
    }
    void OpenEditor() {
        editor = openStartupEditor();
        ASSERT_TRUE(editor);
        if (x.wayland()) {
            // The compositor's pictures are not the window's own: nothing
            // to compare until it has drawn.
            std::this_thread::sleep_for(500ms);
        } else {
            ASSERT_TRUE(x.waitSettled(*editor, 20s)) << "the editor did not settle";
        }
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
    // Screen points of the dialog's own units (origin at its bottom left).
    int ScreenX(double du) const { return places->screenX(du); }
    int ScreenY(double du) const { return places->screenY(du); }
    e2e::Geometry List() const { return places->control(ID_EVENT_CONTAINER); }
    // The records' rows, top to bottom: where the "Icon" column (the first
    // of the list) shows something other than the list's background for at
    // least a small icon's height. The background is taken right of the
    // columns, where no record draws: the style decides its shade.
    void FindRows() {
        rows.clear();
        const std::string png = (dir / "list.png").string();
        ASSERT_TRUE(x.screenshot(png));
        const e2e::Geometry list = List();
        const int column = list.x + 18;
        const int top = list.y;
        const int bottom = list.y + list.height;
        const unsigned background =
            Pixels(x, png, e2e::Geometry{ScreenX(250), ScreenY(60), 1, 1}).front();
        std::vector<bool> ink;
        for (unsigned rgb : Pixels(x, png, e2e::Geometry{column, top, 1, bottom - top})) {
            ink.push_back(rgb != background);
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
    // `whileHeld`, if any, looks at the screen before the release.
    void Drag(std::size_t row, int toX, int toY, std::chrono::milliseconds hold = 0ms,
              const std::function<void()>& whileHeld = {}) {
        const int fromX = ScreenX(60);
        const int fromY = rows[row];
        if (!x.wayland()) {
            x.run("xdotool windowfocus --sync " + *editor);
        }
        x.pointerTo(fromX, fromY);
        x.button(1, true);
        MoveTo(fromX, fromY, toX, toY);
        // Held still at the edge, the list scrolls on its timer: the time
        // held is what makes it scroll.
        std::this_thread::sleep_for(hold);
        if (whileHeld) {
            whileHeld();
        }
        if (x.wayland()) {
            x.button(1, false);
            // The compositor's pictures show no single window to compare.
            std::this_thread::sleep_for(300ms);
            return;
        }
        e2e::Geometry list = List();
        list.x -= window.x;
        list.y -= window.y;
        const std::string before = x.pixels(*editor, list);
        x.button(1, false);
        // The drop line goes, and the records stand in their new places.
        EXPECT_TRUE(x.waitRedrawn(*editor, list, before, 20s))
            << "the list did not change at the drop";
    }
    void MoveTo(int fromX, int fromY, int toX, int toY) {
        for (int step = 1; step <= 10; ++step) {
            x.pointerTo(fromX + (toX - fromX) * step / 10, fromY + (toY - fromY) * step / 10);
            // A hand's pace: the list follows a drag move by move.
            std::this_thread::sleep_for(30ms);
        }
    }
    // The rows of the screen between `top` and `bottom` that a dark line
    // crosses from one side of the list to the other.
    std::vector<int> LinesAcrossTheList(int top, int bottom) {
        const std::string png = (dir / "held.png").string();
        EXPECT_TRUE(x.screenshot(png));
        const e2e::Geometry band{ScreenX(10), top, ScreenX(280) - ScreenX(10), bottom - top};
        const std::vector<unsigned> px = Pixels(x, png, band);
        std::vector<int> lines;
        for (int y = 0; y < band.height; ++y) {
            int dark = 0;
            for (int i = 0; i < band.width; ++i) {
                dark += Dark(px[static_cast<std::size_t>(y * band.width + i)]) ? 1 : 0;
            }
            if (dark * 10 >= band.width * 9) {
                lines.push_back(top + y);
            }
        }
        return lines;
    }
    // What the pointer looks like at (px, py): the pure red of the cross
    // that crosses out the dragged icon, in the square the icon takes (the
    // trash can's darker red label is no part of it). Only the compositor's
    // screenshot holds the pointer; an X server's does not.
    bool PointerCrossedOut(int px, int py) {
        const std::string png = (dir / "pointer.png").string();
        EXPECT_TRUE(x.screenshot(png));
        int red = 0;
        for (unsigned rgb : Pixels(x, png, e2e::Geometry{px, py, 32, 32})) {
            const unsigned r = (rgb >> 16) & 0xFF;
            const unsigned g = (rgb >> 8) & 0xFF;
            const unsigned b = rgb & 0xFF;
            red += r >= 240 && g < 60 && b < 60 ? 1 : 0;
        }
        return red >= 10;
    }
    void KeepPicture(const std::string& name) {
        if (std::getenv("TAVREL_SCREENSHOT_DIR")) {
            keepPicture(*editor, name);
        }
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
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    // Between the last record and the bottom of the list, where the drop
    // line shows while a record is held over the empty part below.
    const int below = rows.back() + 8;
    const int bottom = List().y + List().height - 2;
    ASSERT_TRUE(LinesAcrossTheList(below, bottom).empty()) << "a line there before any drag";
    // The empty part of the list, well below the last record.
    Drag(0, ScreenX(60), ScreenY(12), 300ms, [&] {
        EXPECT_FALSE(LinesAcrossTheList(below, bottom).empty())
            << "no drop line below the last record while the record is held there";
        if (x.wayland()) {
            EXPECT_FALSE(PointerCrossedOut(ScreenX(60), ScreenY(12)))
                << "the pointer is crossed out over the list";
        }
        KeepPicture("drag-drop-line.png");
    });
    SaveAndExpect({1, 2, 0});
}

TEST_F(EditorDrag, ARecordDroppedOnTheTrashCanIsGone) {
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    // The middle of the trash picture, where a person drops it, by way of
    // the dialog's own face beside the list, where nothing is dropped.
    const int besideX = ScreenX(304);
    const int besideY = ScreenY(70);
    const int trashX = places->middleX(ID_EDIT_TRASHICON);
    const int trashY = places->middleY(ID_EDIT_TRASHICON);
    Drag(1, besideX, besideY, 300ms, [&] {
        if (x.wayland()) {
            EXPECT_TRUE(PointerCrossedOut(besideX, besideY))
                << "the pointer is not crossed out over the dialog";
        }
        MoveTo(besideX, besideY, trashX, trashY);
        std::this_thread::sleep_for(300ms);
        if (x.wayland()) {
            EXPECT_FALSE(PointerCrossedOut(trashX, trashY))
                << "the pointer is crossed out over the trash can";
        }
        KeepPicture("drag-trash.png");
    });
    SaveAndExpect({0, 2});
}

TEST_F(EditorDrag, ARecordHeldAtTheBottomEdgeScrollsTheListAndGoesToItsEnd) {
    std::vector<EVENTDATA> ten;
    for (int i = 0; i < 10; ++i) {
        ten.push_back(Event("Event " + std::to_string(i), "/bin/true", 1));
    }
    WriteList(ten);
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    ASSERT_LT(rows.size(), 10u) << "the list shows every record: nothing to scroll";
    // The lowest pixels of the list, held until the last record has come
    // into view under the pointer.
    Drag(0, ScreenX(60), List().y + List().height - 3, 2s);
    SaveAndExpect({1, 2, 3, 4, 5, 6, 7, 8, 9, 0});
}

} // namespace
