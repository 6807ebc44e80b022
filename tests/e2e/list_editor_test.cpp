// The list editor opened from the main panel and used by keyboard alone, on
// a real X server: a list of three events reordered by Pickup and Move, and
// saved.
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<unsigned char>;

// A record whose every field says which event it is, gaps zero.
Bytes Record(const std::string& title, const std::string& path, unsigned delay, unsigned category) {
    Bytes r(308, 0);
    std::copy(path.begin(), path.end(), r.begin());
    for (int i = 0; i < 4; ++i) {
        r[100 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(category >> (8 * i));
        r[288 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(delay >> (8 * i));
    }
    std::copy(title.begin(), title.end(), r.begin() + 104);
    const std::string parms = "--from " + title;
    std::copy(parms.begin(), parms.end(), r.begin() + 154);
    r[284] = 907 & 0xFF; // a delay
    r[285] = 907 >> 8;
    r[292] = 2;
    r[306] = delay == 2 ? 1 : 0; // the second one disabled
    return r;
}

Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using ListEditor = e2e::TavrelTest;

TEST_F(ListEditor, PickupTheFirstMoveItBehindTheLastAndSave) {
    const Bytes first = Record("Mail", "/usr/bin/mail-client", 1, 3);
    const Bytes second = Record("Backup", "/usr/local/bin/backup.sh", 2, 2);
    const Bytes third = Record("Editor", "*", 3, 1);
    {
        std::ofstream out(dir / "STARTUP.DAT", std::ios::binary);
        for (const Bytes* r : {&first, &second, &third}) {
            out.write(reinterpret_cast<const char*>(r->data()), 308);
        }
    }
    const auto editor = openStartupEditor();
    ASSERT_TRUE(editor);

    // The first record is selected at the opening: pick it up, go to the
    // last record, move the picked-up one behind it, and save.
    x.key(*editor, "alt+p");
    x.key(*editor, "End");
    x.key(*editor, "alt+m");
    x.key(*editor, "alt+v");
    EXPECT_TRUE(x.waitGone(*editor, 20s)) << "Save did not close the editor";

    Bytes expected = second;
    expected.insert(expected.end(), third.begin(), third.end());
    expected.insert(expected.end(), first.begin(), first.end());
    const Bytes saved = ReadAll(dir / "STARTUP.DAT");
    EXPECT_EQ(saved.size(), 3u * 308u);
    EXPECT_TRUE(saved == expected) << "STARTUP.DAT is not the loaded records in the new order";
    EXPECT_TRUE(x.waitWindow("Tavrel", 5s)) << "the main panel went away with the editor";
}

} // namespace
