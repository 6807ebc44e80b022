// Where a detached start finds a program given by name alone: beside the
// running executable, then on PATH, and never in the current directory.
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pm::dos::test {
namespace {

// Restores the current directory at the end of a test.
class ScopedChdir {
  public:
    // The old directory is saved in the initializer list, which runs before the body changes it.
    explicit ScopedChdir(const std::string& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    // A guard local to a test is destroyed before the fixture, so the process has left workDir
    // before the fixture's dir is destroyed.
    ~ScopedChdir() { std::filesystem::current_path(old_); }
    ScopedChdir(const ScopedChdir&) = delete;
    ScopedChdir& operator=(const ScopedChdir&) = delete;

  private:
    std::filesystem::path old_;
};

class ExecLookup : public testing::Test {
  protected:
    // Both directories start empty. Neither is searched or current until a test sets PATH or
    // changes directory.
    ExecLookup() {
        std::filesystem::create_directory(pathDir);
        std::filesystem::create_directory(workDir);
    }
    ~ExecLookup() override {
        // These files lie next to the executable, outside dir, so they are removed one by one. The
        // destructor also runs after a failed assertion.
        for (const std::string& f : besideFiles) {
            std::remove(f.c_str());
        }
    }

    // A script that writes `mark` into the marker file when it runs.
    void script(const std::string& path, const std::string& mark, unsigned mode = 0755) {
        // The mark is appended, so a program run twice would leave two lines and fail the
        // comparison. If nothing runs, the marker file is never created.
        writeFile(path, "#!/bin/sh\necho " + mark + " >> '" + marker + "'\n", mode);
    }
    // The same, beside this test program (removed at the end of the test).
    void scriptBeside(const std::string& name, const std::string& mark) {
        const std::string path = ownDirectory() + "/" + name;
        // The path is noted before the file is written, so cleanup covers it even if writing
        // fails.
        besideFiles.push_back(path);
        script(path, mark);
    }

    // Starts `name`, waits for it, and answers what it marked.
    std::string start(const std::string& name) {
        RESULTCODES res{};
        failed[0] = '\0';
        rc = DosExecPgm(failed, sizeof failed, EXEC_BACKGROUND, nullptr, nullptr, &res,
                        name.c_str());
        // Only a successful start has a process to wait for. Waiting for its end makes sure the
        // mark is written before the marker is read.
        if (rc == NO_ERROR) {
            int status = 0;
            ::waitpid(static_cast<pid_t>(res.codeTerminate), &status, 0);
        }
        // A missing marker reads as an empty string, which is how tests see that nothing ran. The
        // return code and the reported module name stay in rc and failed for further checks.
        return readFile(marker).value_or("");
    }

    TempDir dir;
    std::string pathDir = dir / "path";
    std::string workDir = dir / "work";
    std::string marker = dir / "marker";
    // The pid keeps simultaneous runs from overwriting each other's file beside the shared
    // executable, and makes a clash with an installed program unlikely.
    std::string unique = "tavrel-dos-lookup-" + std::to_string(::getpid());
    std::vector<std::string> besideFiles;
    char failed[100] = "";
    // The starting value is not NO_ERROR, so a test that checks rc without having started anything
    // fails.
    APIRET rc = 0xFFFF;
};

TEST_F(ExecLookup, ProgramBesideTheExecutableBeatsPath) {
    if (::access(ownDirectory().c_str(), W_OK) != 0) {
        GTEST_SKIP() << "the test program's directory is not writable here";
    }
    // Both scripts have the same name but different marks, so the marker tells which one was run.
    scriptBeside(unique, "beside");
    script(pathDir + "/" + unique, "path");
    const ScopedEnv path("PATH", pathDir + ":/usr/bin:/bin");
    EXPECT_EQ(start(unique), "beside\n");
    EXPECT_EQ(rc, NO_ERROR);
}

TEST_F(ExecLookup, PathIsSearchedInOrder) {
    const std::string second = dir / "second";
    std::filesystem::create_directory(second);
    script(pathDir + "/" + unique, "first");
    script(second + "/" + unique, "second");
    const ScopedEnv path("PATH", pathDir + ":" + second);
    EXPECT_EQ(start(unique), "first\n");
}

TEST_F(ExecLookup, FileWithoutExecutePermissionOnPathIsPassedOver) {
    const std::string second = dir / "second";
    std::filesystem::create_directory(second);
    // A match by name that cannot be executed does not end the search. Given by its full path, the
    // same kind of file is reported as ERROR_ACCESS_DENIED instead; see ExecFailure.
    script(pathDir + "/" + unique, "not-executable", 0644);
    script(second + "/" + unique, "second");
    const ScopedEnv path("PATH", pathDir + ":" + second);
    EXPECT_EQ(start(unique), "second\n");
}

// The name passed to DosExecPgm and the name under which the script lies in pathDir.
struct ExeNameCase {
    const char* requested;
    const char* installed;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ExeNameCase& c, std::ostream* os) {
    *os << c.requested << " -> " << c.installed;
}

class ExecExeName : public ExecLookup, public testing::WithParamInterface<ExeNameCase> {};

TEST_P(ExecExeName, FindsTheProgramByItsLinuxName) {
    script(pathDir + "/" + GetParam().installed, "found");
    const ScopedEnv path("PATH", pathDir);
    EXPECT_EQ(start(GetParam().requested), "found\n");
    EXPECT_EQ(rc, NO_ERROR);
}

// The pairs cover a plain name, an upper-case .EXE name that finds the lower-case name, the name
// with only the extension dropped, the exact name, and a mixed-case request. Each case has a
// single file installed, so they do not settle which spelling wins when several exist.
INSTANTIATE_TEST_SUITE_P(Names, ExecExeName,
                         testing::Values(ExeNameCase{"tavrelsd", "tavrelsd"},
                                         ExeNameCase{"TAVRELSD.EXE", "tavrelsd"},
                                         ExeNameCase{"TAVRELSD.EXE", "TAVRELSD"},
                                         ExeNameCase{"TAVRELSD.EXE", "TAVRELSD.EXE"},
                                         ExeNameCase{"TavrelSD.exe", "tavrelsd"}));

// PATH entries that lead to the current directory: empty, ".", relative.
class ExecCurrentDirectory : public ExecLookup, public testing::WithParamInterface<const char*> {};

TEST_P(ExecCurrentDirectory, IsNeverSearched) {
    std::filesystem::create_directory(workDir + "/bin");
    script(workDir + "/" + unique, "current");
    script(workDir + "/bin/" + unique, "current-bin");
    const ScopedChdir cd(workDir);
    // The entry under test comes first. An empty parameter gives ":" plus pathDir, an empty entry
    // that by Unix custom means the current directory; "bin" and "./bin" would lead to
    // workDir/bin. pathDir holds no such file, so any mark must come from workDir.
    const ScopedEnv path("PATH", std::string(GetParam()) + ":" + pathDir);
    EXPECT_EQ(start(unique), "");
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(std::string(failed), unique);
}

INSTANTIATE_TEST_SUITE_P(PathEntries, ExecCurrentDirectory,
                         testing::Values("", ".", "./", "bin", "./bin"));

// Unlike ExecCurrentDirectory, pathDir has the program too, so this shows that the search goes on
// past "." and succeeds.
TEST_F(ExecLookup, SameNamedFileInTheCurrentDirectoryDoesNotShadowPath) {
    script(workDir + "/" + unique, "current");
    script(pathDir + "/" + unique, "path");
    const ScopedChdir cd(workDir);
    const ScopedEnv path("PATH", ".:" + pathDir);
    EXPECT_EQ(start(unique), "path\n");
}

// Starts that cannot succeed, named by a full path.
struct FailureCase {
    const char* name;
    const char* content; // nullptr: no file; "/": a directory
    unsigned mode;
    APIRET expected;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ExecFailure : public ExecLookup, public testing::WithParamInterface<FailureCase> {};

TEST_P(ExecFailure, IsReportedWithTheModuleName) {
    const FailureCase& c = GetParam();
    const std::string target = dir / "target";
    // "/" stands for a directory here, since no file content is needed in that case. A null
    // content leaves the target missing.
    if (c.content != nullptr && std::string(c.content) == "/") {
        std::filesystem::create_directory(target);
    } else if (c.content != nullptr) {
        writeFile(target, std::string(c.content), c.mode);
    }
    // The returned mark is ignored, as these cases are judged by rc and failed. The target is a
    // full path, so PATH plays no part.
    start(target);
    EXPECT_EQ(rc, c.expected);
    EXPECT_EQ(std::string(failed), target);
}

// The last argument builds test names from the name field, so each name must be unique and made of
// letters, digits and underscores. The no_known_format case has its execute bit set, so only its
// content can make the start fail.
INSTANTIATE_TEST_SUITE_P(Kinds, ExecFailure,
                         testing::Values(FailureCase{"missing", nullptr, 0, ERROR_FILE_NOT_FOUND},
                                         FailureCase{"not_executable", "#!/bin/sh\nexit 0\n", 0644,
                                                     ERROR_ACCESS_DENIED},
                                         FailureCase{"directory", "/", 0, ERROR_ACCESS_DENIED},
                                         FailureCase{"no_known_format", "plain words, no program\n",
                                                     0755, ERROR_BAD_EXE_FORMAT}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ExecLookup, NotFoundByNameNamesTheModuleAndStartsNothing) {
    const ScopedEnv path("PATH", pathDir);
    // The buffer is smaller than the module name, so the name is cut to seven characters and a
    // NUL: "tavrel-".
    char small[8] = "";
    // The sevens show whether a failed start touches codeTerminate; it must be left as it was.
    RESULTCODES res{7, 7};
    EXPECT_EQ(
        DosExecPgm(small, sizeof small, EXEC_BACKGROUND, nullptr, nullptr, &res, unique.c_str()),
        ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(std::string(small), unique.substr(0, sizeof small - 1));
    EXPECT_EQ(res.codeTerminate, 7U);
}

TEST_F(ExecLookup, OnlyTheDetachedStartIsOffered) {
    // The program exists and can be run, so the refusals in the loop come from the flag and not
    // from a failed lookup.
    script(pathDir + "/" + unique, "ran");
    const ScopedEnv path("PATH", pathDir);
    RESULTCODES res{};
    for (const ULONG flag : {EXEC_SYNC, EXEC_ASYNC, EXEC_ASYNCRESULT, EXEC_TRACE}) {
        EXPECT_EQ(DosExecPgm(failed, sizeof failed, flag, nullptr, nullptr, &res, unique.c_str()),
                  ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(DosExecPgm(failed, sizeof failed, EXEC_BACKGROUND, nullptr, nullptr, &res, nullptr),
              ERROR_INVALID_PARAMETER);
    // nullopt means that the marker file was never created, which is stricter than an empty one.
    EXPECT_EQ(readFile(marker), std::nullopt) << "nothing may have run";
}

} // namespace
} // namespace pm::dos::test
