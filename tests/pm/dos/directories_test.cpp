// DosCreateDir and DosSetCurrentDir on real folders, drive letters included.
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace pm::dos::test {
namespace {

// stat follows symbolic links, so a link to a folder counts. A path that cannot be examined is
// simply no folder.
bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(CreateDir, MakesOneFolderAndRefusesWhatCannotBeMade) {
    const TempDir dir;
    writeFile(dir / "file", std::string("x"));
    EXPECT_EQ(DosCreateDir((dir / "new").c_str(), nullptr), NO_ERROR);
    EXPECT_TRUE(isFolder(dir / "new"));

    // The first row needs the folder made above and two others need the file. An existing name is
    // refused with access denied, a parent that is missing or no folder with path not found.
    const struct {
        std::string path;
        APIRET rc;
    } refused[] = {
        {dir / "new", ERROR_ACCESS_DENIED},            // exists already
        {dir / "file", ERROR_ACCESS_DENIED},           // a file of that name
        {dir / "missing/child", ERROR_PATH_NOT_FOUND}, // no parent
        {dir / "file/child", ERROR_PATH_NOT_FOUND},    // the parent is a file
        {"", ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(DosCreateDir(c.path.c_str(), nullptr), c.rc) << c.path;
    }
    // The refused "missing/child" must not have left its parent behind.
    EXPECT_FALSE(isFolder(dir / "missing"));
}

TEST(CreateDir, DriveLettersGoThroughTheDriveMap) {
    const TempDir dir;
    const ScopedEnv drive("TAVREL_DRIVE_Q", dir.path());
    // R is given no mapping, so a variable in the developer's environment cannot change the
    // result.
    const ScopedEnv unmapped("TAVREL_DRIVE_R", std::nullopt);
    EXPECT_EQ(DosCreateDir("Q:\\LISTS", nullptr), NO_ERROR);
    EXPECT_TRUE(isFolder(dir / "LISTS"));
    EXPECT_EQ(DosCreateDir("R:\\LISTS", nullptr), ERROR_PATH_NOT_FOUND);
}

class SetCurrentDir : public ::testing::Test {
  protected:
    // The current folder is process-wide, and the test's TempDir is a local that is destroyed
    // before TearDown runs. Going back to the absolute path taken at construction keeps later
    // tests independent of it.
    void TearDown() override { std::filesystem::current_path(start_); }
    std::filesystem::path start_ = std::filesystem::current_path();
};

TEST_F(SetCurrentDir, EntersAFolderAndLeavesTheCurrentOneOnFailure) {
    const TempDir dir;
    writeFile(dir / "file", std::string("x"));
    ASSERT_EQ(DosCreateDir((dir / "lists").c_str(), nullptr), NO_ERROR);

    ASSERT_EQ(DosSetCurrentDir((dir / "lists").c_str()), NO_ERROR);
    // The current path comes back with links resolved, so the expected one is resolved too; the
    // temporary folder may be reached through a link.
    EXPECT_EQ(std::filesystem::current_path(),
              std::filesystem::canonical(std::filesystem::path(dir / "lists")));

    const auto here = std::filesystem::current_path();
    EXPECT_EQ(DosSetCurrentDir((dir / "missing").c_str()), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosSetCurrentDir((dir / "file").c_str()), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosSetCurrentDir(""), ERROR_INVALID_PARAMETER);
    // Compared once after all three failures, so none of them may have moved the process.
    EXPECT_EQ(std::filesystem::current_path(), here);
}

} // namespace
} // namespace pm::dos::test
