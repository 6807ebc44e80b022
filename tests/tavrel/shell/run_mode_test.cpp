// The run mode chosen from the command line, with the whole life of the
// process played in this test: start-up, the panel's loop, the tear-down.
#include "common/app_globals.h"
#include "engine/run_state.h"
#include "events/event_data.h"
#include "pm/testing/driver.h"
#include "resources/resources.h"
#include "shell/app_state.h"
#include "shell/run_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each run happens in an empty directory of its own, so that no list file
// of the machine is read.
class RunMode : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        home = fs::current_path();
        dir = fs::temp_directory_path() / ("tavrel-runmode-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(home);
        fs::remove_all(dir);
        ResetAppState();
    }

    // Runs the process's life; the panel is closed as soon as it waits.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "tavrel");
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        driver.then([this] {
            panelTitle.resize(100);
            panelTitle.resize(static_cast<std::size_t>(WinQueryWindowText(
                hWndFrame, static_cast<LONG>(panelTitle.size()), panelTitle.data())));
            panelId = WinQueryWindowUShort(hWndFrame, QWS_ID);
            WinPostMsg(hWndFrame, WM_QUIT, MPVOID, MPVOID);
        });
        return TavrelMain(static_cast<int>(argv.size() - 1), argv.data());
    }

    pm::testing::Driver driver;
    pm::ResourceModule module{tavrel::resources()};
    fs::path home;
    fs::path dir;
    std::string panelTitle;
    USHORT panelId = 0;
};

TEST_F(RunMode, NoArgumentOpensTheMainPanel) {
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(panelId, 100);
    EXPECT_EQ(EventMode, 0);
    EXPECT_EQ(panelTitle, "Tavrel");
    EXPECT_TRUE(driver.messageBoxes().empty());
}

TEST_F(RunMode, EngineModesIgnoreLetterCaseAndFurtherArguments) {
    struct Case {
        std::vector<std::string> args;
        USHORT mode;
    };
    const std::vector<Case> cases = {
        {{"-STARTUP"}, 2},
        {{"-startup"}, 2},
        {{"-Startup"}, 2},
        {{"-StartUp", "-SHUTDOWN"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        EventMode = 0;
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(EventMode, c.mode);
        EXPECT_EQ(panelId, 300);
        EXPECT_EQ(panelTitle, "Tavrel");
    }
}

TEST_F(RunMode, AnythingElseIsExplainedAndOpensTheMainPanel) {
    for (const std::string arg : {"STARTUP", "", "-START", "-STARTUPX", "/STARTUP"}) {
        SCOPED_TRACE("argument '" + arg + "'");
        driver.clearMessageBoxes();
        driver.answerMessageBox(MBID_OK);
        EXPECT_EQ(run({arg}), 0);
        EXPECT_EQ(panelId, 100);
        EXPECT_EQ(EventMode, 0);
        ASSERT_EQ(driver.messageBoxes().size(), 1u);
        const auto& box = driver.messageBoxes()[0];
        EXPECT_EQ(box.caption, "ATTENTION");
        EXPECT_EQ(box.text, "Invalid Parameter.\n\nValid Parameters:\n-STARTUP or "
                            "-SHUTDOWN\n\nLoading main panel.");
        EXPECT_EQ(box.style, 0x20u);
    }
}

TEST_F(RunMode, APanelThatCannotBeLoadedEndsTheProcessWithStatusOne) {
    static const pm::ResourceSet empty;
    const pm::ResourceModule none{empty};
    driver.answerMessageBox(MBID_OK);
    std::vector<std::string> args{"tavrel"};
    char* argv[] = {args[0].data(), nullptr};
    EXPECT_EQ(TavrelMain(1, argv), 1);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].text, "Could NOT load main panel.\nExiting.");
    EXPECT_EQ(driver.messageBoxes()[0].caption, "ATTENTION");
    EXPECT_FALSE(ShutSystemDown);
    // The process would end here; the test ends its connection itself.
    WinTerminate(hAB);
}

// Sets or unsets a variable for one test and puts the old value back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(RunMode, UserDataOptionRunsInTheDataFolderMadeOnFirstUse) {
    // A home folder with a blank and a quote in its name, as users have them.
    const fs::path userHome = dir / "Jo's home";
    const struct {
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    } cases[] = {
        {(dir / "data dir/nested").string(), dir / "data dir/nested/tavrel"},
        {(dir / "trailing").string() + "/", dir / "trailing/tavrel"},
        {std::nullopt, userHome / ".local/share/tavrel"},
        {"", userHome / ".local/share/tavrel"},
        {"relative/data", userHome / ".local/share/tavrel"},
    };
    const ScopedVariable homeVariable("HOME", userHome.string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        fs::current_path(dir);
        EXPECT_EQ(run({"--user-data", "-STARTUP"}), 0);
        EXPECT_EQ(panelId, 300);
        EXPECT_EQ(EventMode, 2);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(fs::current_path(), c.expected);
        EXPECT_TRUE(driver.messageBoxes().empty());
    }
    // Without a run mode after it, the option opens the main panel there.
    const ScopedVariable noXdg("XDG_DATA_HOME", std::nullopt);
    fs::current_path(dir);
    EventMode = 0;
    EXPECT_EQ(run({"--user-data"}), 0);
    EXPECT_EQ(panelId, 100);
    EXPECT_EQ(fs::current_path(), userHome / ".local/share/tavrel");
}

TEST_F(RunMode, AnUnusableDataFolderIsExplainedAndEndsTheProcess) {
    std::ofstream(dir / "file") << "x";
    const ScopedVariable xdg("XDG_DATA_HOME", (dir / "file").string());
    driver.answerMessageBox(MBID_OK);
    std::vector<std::string> args{"tavrel", "--user-data", "-STARTUP"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), nullptr};
    EXPECT_EQ(TavrelMain(3, argv), 1);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(driver.messageBoxes()[0].text,
              "The data folder could not be made or entered:\n" + (dir / "file/tavrel").string());
    EXPECT_EQ(fs::current_path(), dir);
    EXPECT_EQ(EventMode, 0);
}

} // namespace
