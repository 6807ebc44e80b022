// The application type of real programs installed on this machine. A program
// that is not installed is skipped, not guessed.
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glob.h>

namespace pm::dos::test {
namespace {

struct HostCase {
    const char* path;
    ULONG expected;
};

// Puts the path in GoogleTest's output in place of the struct's raw bytes.
void PrintTo(const HostCase& c, std::ostream* os) {
    *os << c.path;
}

class HostProgram : public testing::TestWithParam<HostCase> {};

TEST_P(HostProgram, HasTheTypeOfItsKind) {
    const HostCase& c = GetParam();
    // exists() follows symbolic links, so a link whose target is gone counts as not installed. The
    // skip returns from the test, and the query below is not reached.
    if (!std::filesystem::exists(c.path)) {
        GTEST_SKIP() << c.path << " is not installed here";
    }
    ULONG flags = 0;
    ASSERT_EQ(DosQueryAppType(c.path, &flags), NO_ERROR);
    EXPECT_EQ(flags, c.expected) << std::hex << "got 0x" << flags;
}

INSTANTIATE_TEST_SUITE_P(
    Installed, HostProgram,
    testing::Values(HostCase{"/bin/ls", FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
                    HostCase{"/bin/sh", FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
                    HostCase{"/usr/bin/xterm", FAPPTYP_32BIT | FAPPTYP_WINDOWAPI},
                    HostCase{"/usr/bin/xdotool", FAPPTYP_32BIT | FAPPTYP_WINDOWAPI},
                    HostCase{"/usr/lib/x86_64-linux-gnu/libm.so.6", FAPPTYP_32BIT | FAPPTYP_DLL}),
    [](const auto& row) {
        std::string name;
        // "/bin/ls" becomes "_bin_ls", since GoogleTest refuses slashes and dots in a parameter
        // name.
        for (const char ch : std::string(row.param.path)) {
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

// The parameterized tests run as "Installed/HostProgram", so this plain suite of the same name
// does not clash with them.
TEST(HostProgram, ThisTestProgramIsATextProgram) {
    ULONG flags = 0;
    // On Linux this link leads to the running program. Linking this test binary with a
    // window-system library would change the expected type.
    ASSERT_EQ(DosQueryAppType("/proc/self/exe", &flags), NO_ERROR);
    EXPECT_EQ(flags, FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT);
}

// Windows programs that Python's packaging tools ship as launchers, where
// they are installed.
std::vector<std::string> installedWindowsPrograms() {
    // The [tw] set picks both the t and the w launchers; the last two patterns also accept names
    // with something other than 64 after that letter.
    const char* patterns[] = {
        "/usr/lib/python3*/dist-packages/pip/_vendor/distlib/[tw]64.exe",
        "/usr/lib/python3/dist-packages/setuptools/cli-64.exe",
        "/root/.pyenv/versions/*/lib/python*/site-packages/pip/_vendor/distlib/[tw]*.exe",
        "/usr/local/lib/python3*/site-packages/pip/_vendor/distlib/[tw]*.exe",
    };
    std::vector<std::string> found;
    for (const char* pattern : patterns) {
        // Zeroed first because globfree runs even when glob has matched nothing.
        glob_t g{};
        if (::glob(pattern, 0, nullptr, &g) == 0) {
            for (std::size_t i = 0; i < g.gl_pathc; ++i) {
                // The path belongs to the glob result, so it is copied into a string before
                // globfree releases it.
                found.emplace_back(g.gl_pathv[i]);
            }
        }
        ::globfree(&g);
    }
    return found;
}

TEST(HostProgram, WindowsProgramIsAWindowsProtectedModeProgram) {
    const std::vector<std::string> programs = installedWindowsPrograms();
    if (programs.empty()) {
        GTEST_SKIP() << "no Windows program is installed on this machine";
    }
    // Each launcher must give exactly this word, without FAPPTYP_32BIT, even a 64-bit one.
    for (const std::string& path : programs) {
        ULONG flags = 0;
        ASSERT_EQ(DosQueryAppType(path.c_str(), &flags), NO_ERROR) << path;
        EXPECT_EQ(flags, FAPPTYP_WINDOWSPROT31) << path;
    }
}

} // namespace
} // namespace pm::dos::test
