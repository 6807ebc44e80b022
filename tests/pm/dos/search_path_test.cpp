// DosSearchPath finds programs in the absolute folders of a list only.
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pm::dos::test {
namespace {

TEST(SearchPath, FindsTheFirstRunnableFileInAbsoluteFolders) {
    const TempDir dir;
    writeFile(dir / "tool", std::string("#!/bin/sh\n"), 0644);     // not runnable
    writeFile(dir / "bin-tool", std::string("#!/bin/sh\n"), 0755); // other name
    ASSERT_EQ(DosCreateDir((dir / "bin").c_str(), nullptr), NO_ERROR);
    writeFile(dir / "bin/tool", std::string("#!/bin/sh\n"), 0755);
    // dir comes before dir/bin, but its "tool" has no execute bit, so the search must pass over it
    // and take the second folder.
    const std::string list = ".:relative:" + dir.path() + ":" + (dir / "bin");
    const ScopedEnv path("TAVREL_TEST_PATH", list);

    CHAR found[CCHMAXPATH] = "";
    ASSERT_EQ(DosSearchPath(SEARCH_ENVIRONMENT, "TAVREL_TEST_PATH", "tool", found, sizeof found),
              NO_ERROR);
    EXPECT_EQ(std::string(found), dir / "bin/tool");
    // With SEARCH_ENVIRONMENT the second argument names a variable holding the list; with
    // SEARCH_PATH alone it is the list itself. Both must give the same result.
    ASSERT_EQ(DosSearchPath(SEARCH_PATH, list.c_str(), "tool", found, sizeof found), NO_ERROR);
    EXPECT_EQ(std::string(found), dir / "bin/tool");

    // The result ends in "/bin/tool", which is nine characters by itself, so eight bytes can never
    // hold it.
    CHAR small[8];
    EXPECT_EQ(DosSearchPath(SEARCH_PATH, list.c_str(), "tool", small, sizeof small),
              ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosSearchPath(SEARCH_PATH, list.c_str(), "missing", found, sizeof found),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosSearchPath(SEARCH_ENVIRONMENT, "TAVREL_TEST_UNSET", "tool", found, sizeof found),
              ERROR_FILE_NOT_FOUND);
    // Asking for the current directory is refused outright, even together with a list that
    // contains the program.
    EXPECT_EQ(DosSearchPath(SEARCH_CUR_DIRECTORY | SEARCH_PATH, list.c_str(), "tool", found,
                            sizeof found),
              ERROR_INVALID_PARAMETER);
    // The file name must be a bare name; one with a directory part is a bad parameter, not a
    // failed search.
    EXPECT_EQ(DosSearchPath(SEARCH_PATH, list.c_str(), "bin/tool", found, sizeof found),
              ERROR_INVALID_PARAMETER);
}

TEST(SearchPath, APlantedFileInTheCurrentDirectoryIsNotFound) {
    const TempDir dir;
    writeFile(dir / "planted", std::string("#!/bin/sh\n"), 0755);
    const auto start = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    CHAR found[CCHMAXPATH];
    // "" and "." both name the current directory; neither is searched.
    for (const char* list : {"", ".", ":."}) {
        // The file is executable and lies in the current directory, so only skipping these entries
        // gives "not found". EXPECT lets the loop go on after a failure, so the directory is still
        // restored below.
        EXPECT_EQ(DosSearchPath(SEARCH_PATH, list, "planted", found, sizeof found),
                  ERROR_FILE_NOT_FOUND)
            << list;
    }
    std::filesystem::current_path(start);
}

} // namespace
} // namespace pm::dos::test
