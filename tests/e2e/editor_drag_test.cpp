// Records of the list editor dragged with the real pointer on a real X
// server: one dropped below the last record moves there, one dropped on the
// trash can is gone, one held at the bottom edge of a list longer than its
// window scrolls it to the end; Save writes what the list shows.
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Record(const std::string& title, const std::string& path, unsigned delay) {
    Bytes r(308, 0);
    std::copy(path.begin(), path.end(), r.begin());
    r[100] = 3; // a Presentation Manager program
    std::copy(title.begin(), title.end(), r.begin() + 104);
    r[284] = 906 & 0xFF;
    r[285] = 906 >> 8;
    r[288] = static_cast<unsigned char>(delay);
    return r;
}

Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EditorDrag : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        e2e::TavrelTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        WriteList({Record("Mail", "/bin/sh", 1), Record("Backup", "/bin/true", 2),
                   Record("Editor", "/bin/ls", 3)});
    }
    void WriteList(std::vector<Bytes> list) {
        records = std::move(list);
        std::ofstream out(dir / "STARTUP.DAT", std::ios::binary | std::ios::trunc);
        for (const Bytes& r : records) {
            out.write(reinterpret_cast<const char*>(r.data()), 308);
        }
    }
    void OpenEditor() {
        editor = openStartupEditor();
        ASSERT_TRUE(editor);
        std::this_thread::sleep_for(500ms); // drawn
        const auto g = x.geometry(*editor);
        ASSERT_TRUE(g);
        window = *g;
        FindRows();
        ASSERT_LE(rows.size(), records.size()) << "more rows were found than records";
        ASSERT_GE(rows.size(), 3u) << "the records were not found in the list";
    }
    // Screen points of the dialog's own units (origin at its bottom left).
    int ScreenX(double du) const { return window.x + static_cast<int>(du * window.width / 356.0); }
    int ScreenY(double du) const {
        return window.y + static_cast<int>((131.0 - du) * window.height / 131.0);
    }
    // The records' rows, top to bottom: where the "Icon" column (the list
    // starts at 8 units from the left) shows something other than the white
    // of the list for at least a small icon's height.
    void FindRows() {
        const std::string png = (dir / "list.png").string();
        ASSERT_TRUE(x.screenshot(png));
        const int column = ScreenX(8) + 18;
        const int top = ScreenY(115);
        const int bottom = ScreenY(7);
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
            std::this_thread::sleep_for(30ms);
        }
        std::this_thread::sleep_for(hold);
        x.run("xdotool mouseup 1");
        std::this_thread::sleep_for(300ms);
    }
    void SaveAndExpect(const std::vector<std::size_t>& order) {
        x.key(*editor, "alt+v");
        EXPECT_TRUE(x.waitGone(*editor, 20s)) << "Save did not close the editor";
        Bytes expected;
        for (std::size_t i : order) {
            expected.insert(expected.end(), records[i].begin(), records[i].end());
        }
        const Bytes saved = ReadAll(dir / "STARTUP.DAT");
        EXPECT_EQ(saved.size(), order.size() * 308u);
        EXPECT_TRUE(saved == expected) << "STARTUP.DAT does not hold the list as dragged";
    }

    std::vector<Bytes> records;
    std::optional<std::string> editor;
    e2e::Geometry window;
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
    // The middle of the trash picture (315, 16; 21 x 16 units), where a
    // person drops it.
    Drag(1, ScreenX(325.5), ScreenY(24));
    SaveAndExpect({0, 2});
}

TEST_F(EditorDrag, ARecordHeldAtTheBottomEdgeScrollsTheListAndGoesToItsEnd) {
    std::vector<Bytes> ten;
    for (int i = 0; i < 10; ++i) {
        ten.push_back(Record("Event " + std::to_string(i), "/bin/true", 1));
    }
    WriteList(ten);
    OpenEditor();
    ASSERT_LT(rows.size(), 10u) << "the list shows every record: nothing to scroll";
    // The lowest pixels of the list, held until the last record has come
    // into view under the pointer.
    Drag(0, ScreenX(60), ScreenY(7) - 3, 2s);
    SaveAndExpect({1, 2, 3, 4, 5, 6, 7, 8, 9, 0});
}

} // namespace
