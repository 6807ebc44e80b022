// Which files a start can execute, and where a name without a directory is
// found: the absolute directories of PATH, in order, never the current one.
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace pm::dos::test {
namespace {

TEST(IsExecutableFile, RegularFilesWithAnExecuteBit) {
    TempDir dir;
    writeFile(dir / "run", std::string("#!/bin/sh\n"), 0755);
    writeFile(dir / "notes", std::string("#!/bin/sh\n"), 0644);
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink((dir / "run").c_str(), (dir / "good-link").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "gone").c_str(), (dir / "dangling").c_str()), 0);
    // Q: leads to dir, so the same script can be tested both by its Linux path and by its drive
    // path.
    ScopedEnv drive("TAVREL_DRIVE_Q", dir.path());

    EXPECT_TRUE(isExecutableFile(dir / "run"));
    EXPECT_TRUE(isExecutableFile("Q:\\run"));
    // Symbolic links are followed: this one counts because its target is an executable regular
    // file, while the dangling one has no target.
    EXPECT_TRUE(isExecutableFile(dir / "good-link"));
    EXPECT_FALSE(isExecutableFile(dir / "notes"));
    EXPECT_FALSE(isExecutableFile(dir / "folder"));
    EXPECT_FALSE(isExecutableFile(dir / "dangling"));
    EXPECT_FALSE(isExecutableFile(dir / "gone"));
    EXPECT_FALSE(isExecutableFile("R:\\run")); // a drive that maps nowhere
    EXPECT_FALSE(isExecutableFile(""));
}

TEST(FindOnSearchPath, FirstExecutableInPathOrder) {
    TempDir dir;
    for (const char* sub : {"one", "two", "three"}) {
        ASSERT_EQ(::mkdir((dir / sub).c_str(), 0755), 0);
    }
    writeFile(dir / "one/tool", std::string("#!/bin/sh\n"), 0644); // not executable
    writeFile(dir / "two/tool", std::string("#!/bin/sh\n"), 0755);
    writeFile(dir / "three/tool", std::string("#!/bin/sh\n"), 0755);
    writeFile(dir / "three/other", std::string("#!/bin/sh\n"), 0755);
    writeFile(dir / "here", std::string("#!/bin/sh\n"), 0755);
    const std::filesystem::path previous = std::filesystem::current_path();
    // dir becomes the current directory, so "here" and "three/other" could be reached from it if
    // the search ever looked there.
    std::filesystem::current_path(dir.path());
    // The list opens with two empty entries, "." and a relative one, all to be passed over. "two"
    // is given with a trailing slash, yet the path found must have only one slash before the name.
    ScopedEnv path("PATH",
                   "::.:relative:" + (dir / "one") + ":" + (dir / "two") + "/:" + (dir / "three"));

    // All lookups are done before the directory is restored and before any ASSERT, because a
    // failed ASSERT leaves the test at once and would skip the restore.
    const auto tool = findOnSearchPath("tool");
    const auto other = findOnSearchPath("other");
    const auto here = findOnSearchPath("here");
    // The file exists relative to the current directory, but a name with a directory or a drive
    // part is not looked up at all.
    const auto withDirectory = findOnSearchPath("three/other");
    const auto withDrive = findOnSearchPath("C:other");
    const auto missing = findOnSearchPath("missing");
    std::filesystem::current_path(previous);

    ASSERT_TRUE(tool.has_value());
    // one/tool comes earlier but lacks the execute bit, and three/tool comes later in the list.
    EXPECT_EQ(*tool, dir / "two/tool");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(*other, dir / "three/other");
    EXPECT_FALSE(here.has_value()) << "the current directory is never searched";
    EXPECT_FALSE(withDirectory.has_value());
    EXPECT_FALSE(withDrive.has_value());
    EXPECT_FALSE(missing.has_value());
}

} // namespace
} // namespace pm::dos::test
