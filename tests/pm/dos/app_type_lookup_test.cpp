// Which file DosQueryAppType reads: the ".EXE" a caller leaves off is
// supplied in whatever letter case the file has it, and the name itself is
// the last resort; drive letters go through the drive map.
#include "exe_builders.h"
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace pm::dos::test {
namespace {

// GoogleTest makes a new fixture for each test, so the folder starts empty and flags starts at
// zero.
class AppTypeLookup : public testing::Test {
  protected:
    TempDir dir;
    ULONG flags = 0;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in testing::Test a second
// time beside the one from AppTypeLookup.
class AppTypeFileName : public AppTypeLookup, public testing::WithParamInterface<const char*> {};

TEST_P(AppTypeFileName, FindsTheProgramNamedWithoutItsExtension) {
    writeFile(dir / GetParam(), dosProgram());
    ASSERT_EQ(DosQueryAppType((dir / "prog").c_str(), &flags), NO_ERROR);
    EXPECT_EQ(flags, FAPPTYP_DOS);
}

INSTANTIATE_TEST_SUITE_P(Spellings, AppTypeFileName,
                         testing::Values("prog.EXE", "prog.exe", "prog.Exe", "prog.eXe", "prog"));

TEST_F(AppTypeLookup, ExtensionIsTriedBeforeTheBareName) {
    // The two files have different types, so the flags tell which one was read: this one would
    // give a PM program.
    writeFile(dir / "prog", elfImage({.needed = {"libX11.so.6"}}));
    writeFile(dir / "prog.exe", dosProgram());
    ASSERT_EQ(DosQueryAppType((dir / "prog").c_str(), &flags), NO_ERROR);
    EXPECT_EQ(flags, FAPPTYP_DOS);
}

TEST_F(AppTypeLookup, DirectoryCarryingTheNameIsPassedOver) {
    // The folder matches the first spelling, so the search must go on to "prog.exe". Both can
    // exist because the host file system tells letter case apart.
    ASSERT_EQ(::mkdir((dir / "prog.EXE").c_str(), 0755), 0);
    writeFile(dir / "prog.exe", withNewHeader(lxHeader("LX", 0x0300)));
    ASSERT_EQ(DosQueryAppType((dir / "prog").c_str(), &flags), NO_ERROR);
    EXPECT_EQ(flags, FAPPTYP_32BIT | FAPPTYP_WINDOWAPI);
}

TEST_F(AppTypeLookup, MissingProgramIsNotFound) {
    // A neighbour with the right extension must not be taken for the program.
    writeFile(dir / "other.exe", dosProgram());
    EXPECT_EQ(DosQueryAppType((dir / "prog").c_str(), &flags), ERROR_FILE_NOT_FOUND);
}

TEST_F(AppTypeLookup, DriveLetterPathGoesThroughTheDriveMap) {
    ASSERT_EQ(::mkdir((dir / "TOOLS").c_str(), 0755), 0);
    writeFile(dir / "TOOLS/EDIT.EXE", withNewHeader(neHeader(0x0300, 1)));
    // The variable has to stay set until the query is done. The lower-case "e:" finds it, and the
    // path becomes TOOLS/EDIT under this folder, completed with ".EXE".
    const ScopedEnv drive("TAVREL_DRIVE_E", dir.path());
    ASSERT_EQ(DosQueryAppType("e:\\TOOLS\\EDIT", &flags), NO_ERROR);
    EXPECT_EQ(flags, FAPPTYP_WINDOWAPI);
}

TEST_F(AppTypeLookup, UnmappedDriveIsNotFound) {
    const ScopedEnv drive("TAVREL_DRIVE_Q", std::nullopt);
    // An unmapped drive is a path error, unlike a missing program in a folder that exists.
    EXPECT_EQ(DosQueryAppType("Q:\\TOOLS\\EDIT", &flags), ERROR_PATH_NOT_FOUND);
}

TEST_F(AppTypeLookup, UnreadableProgramIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their mode";
    }
    // With mode 0 the file is there but cannot be opened, which must not be reported as missing.
    writeFile(dir / "prog.exe", dosProgram(), 0);
    EXPECT_EQ(DosQueryAppType((dir / "prog").c_str(), &flags), ERROR_ACCESS_DENIED);
}

TEST_F(AppTypeLookup, MissingArgumentsAreRefused) {
    EXPECT_EQ(DosQueryAppType(nullptr, &flags), ERROR_INVALID_PARAMETER);
    // There is no "prog" in the folder, so this code also shows that the pointer is checked before
    // the file search.
    EXPECT_EQ(DosQueryAppType((dir / "prog").c_str(), nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQueryAppType("", &flags), ERROR_INVALID_PARAMETER);
}

} // namespace
} // namespace pm::dos::test
