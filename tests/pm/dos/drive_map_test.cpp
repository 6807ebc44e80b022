// Program paths to host paths under the drive map.
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

namespace pm::dos::test {
namespace {

struct MapCase {
    const char* path;
    std::optional<std::string> driveC; // TAVREL_DRIVE_C
    std::optional<std::string> driveD; // TAVREL_DRIVE_D
    const char* expected;
};

// The path is quoted so that blanks or a missing text can be seen in the output.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

class DriveMap : public testing::TestWithParam<MapCase> {};

TEST_P(DriveMap, MapsThePath) {
    const MapCase& c = GetParam();
    // Both variables are controlled in every case, even where the path names no drive, and must
    // outlive the hostPath call.
    const ScopedEnv driveC("TAVREL_DRIVE_C", c.driveC);
    const ScopedEnv driveD("TAVREL_DRIVE_D", c.driveD);
    EXPECT_EQ(hostPath(c.path), c.expected);
}

const std::nullopt_t none = std::nullopt;

// Without a variable, C is the host's root: "c:\OS2\BOOT.COM" gives "/OS2/BOOT.COM". A slash at
// the end of the mapping is not doubled, and "C:NAME.EXE" is taken from the drive's root. A path
// without a drive letter ignores the mappings but still has its backslashes turned; a digit is no
// drive letter, so "1:\x" becomes "1:/x". Letter case after the drive is kept.
INSTANTIATE_TEST_SUITE_P(
    Paths, DriveMap,
    testing::Values(MapCase{"C:\\OS2\\SYSTEM\\BOOT.DOS", none, none, "/OS2/SYSTEM/BOOT.DOS"},
                    MapCase{"c:\\OS2\\BOOT.COM", none, none, "/OS2/BOOT.COM"},
                    MapCase{"C:\\OS2\\BOOT.COM", "/srv/c", none, "/srv/c/OS2/BOOT.COM"},
                    MapCase{"C:\\OS2\\BOOT.COM", "/srv/c/", none, "/srv/c/OS2/BOOT.COM"},
                    MapCase{"C:\\", "/srv/c", none, "/srv/c"}, MapCase{"C:", none, none, "/"},
                    MapCase{"C:NAME.EXE", "/srv/c", none, "/srv/c/NAME.EXE"},
                    MapCase{"C:/mixed\\parts/x", none, none, "/mixed/parts/x"},
                    MapCase{"d:\\Tools\\x.exe", none, "/mnt/d", "/mnt/d/Tools/x.exe"},
                    MapCase{"D:\\Tools\\x.exe", none, none, ""},
                    MapCase{"D:\\Tools\\x.exe", none, "", ""}, MapCase{"C:\\x", "", none, "/x"},
                    MapCase{"sub\\dir\\x.exe", "/srv/c", none, "sub/dir/x.exe"},
                    MapCase{"/usr/bin/xterm", "/srv/c", none, "/usr/bin/xterm"},
                    MapCase{"x.exe", none, none, "x.exe"}, MapCase{"1:\\x", none, none, "1:/x"},
                    MapCase{"", none, none, ""}));

TEST(DriveMapLetters, EveryLetterReadsItsOwnVariable) {
    // Counting from 'A' to 'Z' relies on the letters being consecutive, as in ASCII.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string var = std::string("TAVREL_DRIVE_") + letter;
        // The value carries the letter itself, so reading another drive's variable would show. The
        // setting lasts for one pass of the loop.
        const ScopedEnv drive(var, "/drive-" + std::string(1, letter));
        // 'C' is 2 after 'A', which gives 'c'. Both letter cases must read the variable with the
        // capital.
        const std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
        EXPECT_EQ(hostPath(lower + ":\\f"), "/drive-" + std::string(1, letter) + "/f");
        EXPECT_EQ(hostPath(std::string(1, letter) + ":\\f"),
                  "/drive-" + std::string(1, letter) + "/f");
    }
}

} // namespace
} // namespace pm::dos::test
