// Desktop launchers read as the events they start.
#include "events/desktop_launcher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A private folder with a runnable "env" and "tool" on a PATH of its own, and
// launchers written into it.
class DesktopLauncher : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tavrel-launcher-" + std::to_string(::getpid()));
        fs::create_directories(dir / "bin");
        for (const char* name : {"env", "tool"}) {
            std::ofstream(dir / "bin" / name) << "#!/bin/sh\n";
            fs::permissions(dir / "bin" / name, fs::perms::owner_all);
        }
        if (const char* old = std::getenv("PATH")) {
            oldPath = old;
        }
        setenv("PATH", (dir / "bin").c_str(), 1);
    }
    void TearDown() override {
        oldPath ? setenv("PATH", oldPath->c_str(), 1) : unsetenv("PATH");
        fs::remove_all(dir);
    }

    std::string write(const std::string& body) {
        const fs::path file = dir / ("app" + std::to_string(++count) + ".desktop");
        std::ofstream(file) << body;
        return file.string();
    }

    fs::path dir;
    std::optional<std::string> oldPath;
    int count = 0;
};

TEST_F(DesktopLauncher, ApplicationsBecomeTheirProgramParametersAndFolder) {
    const std::string bin = (dir / "bin").string();
    const struct {
        std::string body;
        std::string path, parms, workDir, name;
    } cases[] = {
        // A bare program is found on PATH; field codes go, the rest stays.
        {"[Desktop Entry]\nType=Application\nName=Env\nExec=env FOO=1 prog --flag %U\n",
         bin + "/env", "FOO=1 prog --flag", "", "Env"},
        {"[Desktop Entry]\nType=Application\nName=App\nExec=/opt/app/bin/app %f\n",
         "/opt/app/bin/app", "", "", "App"},
        // Exec quoting and escapes; %% is a percent sign; a word with a blank
        // keeps it through the event's own quoting.
        {"[Desktop Entry]\nType=Application\nExec=\"/opt/my app/run\" \"a b\" 50%% --x=%u\n",
         "/opt/my app/run", "'a b' 50% --x=", "", ""},
        // Path= is the working directory; localised names, comments, blank
        // lines, CR LF and the launcher's other groups are passed over.
        {"# comment\r\n\r\n[Desktop Entry]\r\nName[de]=Werkzeug\r\nName = Tool\r\n"
         "Type=Application\r\nPath=/srv/work\r\nExec=tool -q\r\n\r\n"
         "[Desktop Action other]\r\nExec=tool --other\r\n",
         bin + "/tool", "-q", "/srv/work", "Tool"},
        // A title too long for its field is cut between characters.
        {"[Desktop Entry]\nType=Application\nExec=tool\nName=" + std::string(48, 'x') +
             "\xc3\xa9\n",
         bin + "/tool", "", "", std::string(48, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        LAUNCHERDATA data{};
        std::string why;
        ASSERT_TRUE(ReadDesktopLauncher(write(c.body).c_str(), &data, &why)) << why;
        EXPECT_EQ(std::string(data.PathAndFile), c.path);
        EXPECT_EQ(std::string(data.Parms), c.parms);
        EXPECT_EQ(std::string(data.WorkDir), c.workDir);
        EXPECT_EQ(std::string(data.Name), c.name);
    }
}

TEST_F(DesktopLauncher, WhatCannotBecomeAnEventIsRefusedWithAReason) {
    const struct {
        std::string body;
        std::string why;
    } cases[] = {
        {"[Desktop Entry]\nType=Link\nURL=https://example.org\n",
         "This launcher does not start a program (Type=Link)."},
        {"[Desktop Entry]\nType=Application\nName=No program\n",
         "This launcher names no program to start."},
        {"[Desktop Entry]\nType=Application\nExec=tool --a-very-long-option=with-a-value %F\n",
         "The parameters of this launcher are longer than 29 characters:\n"
         "--a-very-long-option=with-a-value"},
        {"[Desktop Entry]\nType=Application\nExec=\"tool --open\n",
         "The program line of this launcher cannot be read."},
        {"[Desktop Entry]\nType=Application\nExec=not-installed\n",
         "The program of this launcher, not-installed, is not on PATH."},
        {"[Desktop Entry]\nType=Application\nExec=bin/tool\n",
         "The program of this launcher is not named by a full path."},
        {"[Desktop Entry]\nType=Application\nExec=/" + std::string(99, 'p') + "\n",
         "The program path of this launcher is longer than 99 characters."},
        // The first group must be the entry itself.
        {"[Other]\nType=Application\nExec=tool\n[Desktop Entry]\nType=Application\nExec=tool\n",
         "This launcher does not start a program (Type=)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        LAUNCHERDATA data{};
        std::string why;
        EXPECT_FALSE(ReadDesktopLauncher(write(c.body).c_str(), &data, &why));
        EXPECT_EQ(why, c.why);
        EXPECT_STREQ(data.PathAndFile, "");
    }
    std::string why;
    LAUNCHERDATA data{};
    EXPECT_FALSE(ReadDesktopLauncher((dir / "missing.desktop").c_str(), &data, &why));
    EXPECT_EQ(why, "This launcher cannot be read.");
}

TEST(DesktopLauncherName, OnlyDesktopFilesAreLaunchers) {
    EXPECT_TRUE(IsDesktopLauncher("/usr/share/applications/org.gnome.Terminal.desktop"));
    EXPECT_TRUE(IsDesktopLauncher("EDIT.DESKTOP"));
    EXPECT_FALSE(IsDesktopLauncher(".desktop"));
    EXPECT_FALSE(IsDesktopLauncher("/usr/bin/desktop"));
    EXPECT_FALSE(IsDesktopLauncher("EDIT.EXE"));
}

} // namespace
