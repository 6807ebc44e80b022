// DosScanEnv reads the process environment.
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

namespace pm::dos::test {
namespace {

TEST(ScanEnv, FindsASetVariable) {
    const ScopedEnv shell("OS2_SHELL", "D:\\OS2\\CMD.EXE");
    PCSZ value = nullptr;
    ASSERT_EQ(DosScanEnv("OS2_SHELL", &value), NO_ERROR);
    EXPECT_STREQ(value, "D:\\OS2\\CMD.EXE");
}

// A variable set to nothing must be told apart from one that is not set: the call succeeds and
// gives an empty string.
TEST(ScanEnv, EmptyValueIsStillSet) {
    const ScopedEnv shell("OS2_SHELL", "");
    PCSZ value = nullptr;
    ASSERT_EQ(DosScanEnv("OS2_SHELL", &value), NO_ERROR);
    EXPECT_STREQ(value, "");
}

TEST(ScanEnv, UnsetVariableIsNotFoundAndLeavesTheValueAlone) {
    const ScopedEnv shell("OS2_SHELL", std::nullopt);
    // The preset text shows that a failed lookup does not write through the pointer.
    PCSZ value = "unchanged";
    EXPECT_EQ(DosScanEnv("OS2_SHELL", &value), ERROR_ENVVAR_NOT_FOUND);
    EXPECT_STREQ(value, "unchanged");
    EXPECT_EQ(DosScanEnv("", &value), ERROR_ENVVAR_NOT_FOUND);
}

TEST(ScanEnv, NamesAreCaseSensitiveAsTheHostsAre) {
    const ScopedEnv shell("OS2_SHELL", "C:\\OS2\\CMD.EXE");
    // The lower-case name is cleared explicitly, so only a lookup that ignores case could find a
    // value, namely that of OS2_SHELL.
    const ScopedEnv lower("os2_shell", std::nullopt);
    PCSZ value = nullptr;
    EXPECT_EQ(DosScanEnv("os2_shell", &value), ERROR_ENVVAR_NOT_FOUND);
}

// Either pointer being null is refused as a bad parameter, which is a different error from a
// variable that is not found.
TEST(ScanEnv, MissingArgumentsAreRefused) {
    PCSZ value = nullptr;
    EXPECT_EQ(DosScanEnv(nullptr, &value), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosScanEnv("PATH", nullptr), ERROR_INVALID_PARAMETER);
}

} // namespace
} // namespace pm::dos::test
