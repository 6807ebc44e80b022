// Events whose program is a desktop launcher, started with real child
// processes: the launcher is read at the start, so its whole command line
// runs, and its Terminal key decides the session. The terminal is a recorder
// script set through TAVREL_TERMINAL.
#include "common/app_globals.h"
#include "events/event_data.h"
#include "launcher/launcher.h"
#include "shell/app_state.h"

#include "shell/start_record.h"

#include "pm/shell.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Starts events whose path is a .desktop file and checks the outcome on the start record, on files
// the child processes write, and on the message box. A test writes the file with Launcher, copies
// its path into CurEventData with SetEvent and calls StartEvent, which leaves the new handle in
// PrevEventHandle. SetUp subclasses the frame window with RecordEnds, which adds the handle of a
// finished program to this list; RunUntilEndOf pumps messages until the handle turns up. The list
// is static and outlives a test, so SetUp empties it.
std::vector<HAPP>& ends() {
    static std::vector<HAPP> e;
    return e;
}

PFNWP frameProc = nullptr;

// Takes the end notice out of the stream and keeps the handle from mp1. Other messages go on to
// the procedure that WinSubclassWindow returned, so the window still behaves as a frame.
MRESULT RecordEnds(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_APPTERMINATENOTIFY) {
        ends().push_back(LONGFROMMP(mp1));
        return nullptr;
    }
    return frameProc(hwnd, msg, mp1, mp2);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A command line far longer than the event's 29-character parameter field.
constexpr char LongScript[] =
    "echo \"a command line far longer than the parameter field of an event\" in \"$PWD\"";

// A word in double quotes as Exec writes it: " ` and $ escaped.
std::string ExecQuoted(const std::string& word) {
    std::string out = "\"";
    for (const char c : word) {
        // The script holds "$PWD" in quotes of its own. Escaped here, both quotes and dollar sign
        // reach sh as written, and it is sh that expands the variable. The word say "hi" comes out
        // as "say \"hi\"".
        if (c == '"' || c == '`' || c == '$') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

class LauncherEvent : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        // The process id keeps test runs that go on at the same time apart; the removal clears
        // what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("tavrel-launcher-event-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "work");
        hAB = WinInitialize(0);
        hMQ = WinCreateMsgQueue(hAB, 0);
        window = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Panel", 0, 0, 0, 200, 100, NULLHANDLE,
                                 HWND_TOP, 300, nullptr, nullptr);
        ASSERT_NE(window, NULLHANDLE);
        frameProc = WinSubclassWindow(window, RecordEnds);
        ends().clear();
    }
    void TearDown() override {
        WinDestroyWindow(window);
        WinDestroyMsgQueue(hMQ);
        WinTerminate(hAB);
        ResetAppState();
        ::unsetenv("TAVREL_TERMINAL");
        fs::remove_all(dir);
    }

    // Puts the given keys under a fixed [Desktop Entry] head. The stream is a temporary, so the
    // file is written and closed before the path is returned. A second call in one test replaces
    // the first launcher, since the name is the same.
    std::string Launcher(const std::string& body) {
        const fs::path path = dir / "tool.desktop";
        std::ofstream(path) << "[Desktop Entry]\nType=Application\nName=Tool\n" << body;
        return path.string();
    }

    // Clears the whole event first, so WorkDir and Parms are empty unless a test fills them
    // afterwards. A path too long for PathAndFile would be cut by snprintf.
    void SetEvent(const std::string& launcher) {
        CurEventData = EVENTDATA{};
        std::snprintf(CurEventData.PathAndFile, sizeof CurEventData.PathAndFile, "%s",
                      launcher.c_str());
        std::snprintf(CurEventData.Description, sizeof CurEventData.Description, "Tool");
        // Category and type are the same for each test here. When one record shows PROG_PM and
        // another PROG_WINDOWABLEVIO, the difference comes from the launcher file.
        CurEventData.ProgCat = 3;
        CurEventData.DetectedProgType = 16387;
    }

    // The list is searched before the first wait, so an end that has already been recorded returns
    // at once. The result is false when no end arrives within about 20 seconds, so a lost notice
    // fails the test instead of hanging it.
    bool RunUntilEndOf(HAPP happ) {
        QElapsedTimer timer;
        timer.start();
        while (std::find(ends().begin(), ends().end(), happ) == ends().end()) {
            if (timer.elapsed() > 20000) {
                return false;
            }
            pm::testing::pumpMessages();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return true;
    }

    fs::path dir;
    HWND window = NULLHANDLE;
    pm::testing::Driver driver;
};

TEST_F(LauncherEvent, RunsTheWholeExecLineInTheLaunchersPath) {
    // The output path is absolute because the child runs in "work": a relative one would land
    // there and not beside the launcher.
    const std::string out = (dir / "out").string();
    const std::string launcher =
        Launcher("Exec=sh -c " + ExecQuoted(std::string(LongScript) + " > " + out) +
                 " %U\nPath=" + (dir / "work").string() + "\n");
    SetEvent(launcher);
    ASSERT_EQ(StartEvent(window), TRUE);
    const pm::shell::StartRecord* r = pm::shell::startRecord(PrevEventHandle);
    ASSERT_NE(r, nullptr);
    // The Exec line has four words: sh, -c, the quoted script and %U. Three remain, as the field
    // code is dropped and the script stays one word despite its spaces.
    ASSERT_EQ(r->command.size(), 3u);
    EXPECT_EQ(r->command[1], "-c");
    EXPECT_EQ(r->command[2], std::string(LongScript) + " > " + out) << "whole, field code gone";
    EXPECT_EQ(r->category, PROG_PM) << "no Terminal key: the program runs as itself";
    EXPECT_EQ(r->directory, (dir / "work").string());
    ASSERT_TRUE(RunUntilEndOf(PrevEventHandle));
    EXPECT_EQ(ReadFile(out), "a command line far longer than the parameter field of an event in " +
                                 (dir / "work").string() + "\n");
    EXPECT_TRUE(driver.messageBoxes().empty());
}

TEST_F(LauncherEvent, TheEventsWorkingDirectoryAndParametersComeFirstAndLast) {
    fs::create_directories(dir / "own");
    const std::string launcher =
        Launcher("Exec=/bin/echo one\nPath=" + (dir / "work").string() + "\n");
    // Both "work" and "own" exist, so the event's directory is taken by preference and not because
    // the launcher's Path is unusable.
    SetEvent(launcher);
    std::snprintf(CurEventData.WorkDir, sizeof CurEventData.WorkDir, "%s", (dir / "own").c_str());
    std::snprintf(CurEventData.Parms, sizeof CurEventData.Parms, "'two three'");
    ASSERT_EQ(StartEvent(window), TRUE);
    const pm::shell::StartRecord* r = pm::shell::startRecord(PrevEventHandle);
    ASSERT_NE(r, nullptr);
    // The single quotes make "two three" one word, and it follows the launcher's own "one".
    EXPECT_EQ(r->command, (std::vector<std::string>{"/bin/echo", "one", "two three"}));
    EXPECT_EQ(r->directory, (dir / "own").string());
    EXPECT_TRUE(RunUntilEndOf(PrevEventHandle));
}

TEST_F(LauncherEvent, TerminalTrueRunsItInTheTerminal) {
    const std::string args = (dir / "terminal-args").string();
    const fs::path terminal = dir / "term";
    // The script writes its arguments one to a line, drops everything up to and including -e, then
    // replaces itself with the rest. The program thus really runs, and the terminal's process ends
    // when the program does. It relies on -e being among the arguments.
    std::ofstream(terminal) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                            << args << "'\nwhile [ \"$1\" != -e ]; do shift; done; shift\n"
                            << "exec \"$@\"\n";
    fs::permissions(terminal, fs::perms::owner_all);
    ::setenv("TAVREL_TERMINAL", terminal.c_str(), 1);
    const std::string out = (dir / "out").string();
    SetEvent(Launcher("Terminal=true\nExec=sh -c " +
                      ExecQuoted(std::string(LongScript) + " > " + out) +
                      "\nPath=" + (dir / "work").string() + "\n"));
    // The event was stored before the launcher said Terminal=true: the
    // launcher as it is now decides.
    ASSERT_EQ(StartEvent(window), TRUE);
    const pm::shell::StartRecord* r = pm::shell::startRecord(PrevEventHandle);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->category, PROG_WINDOWABLEVIO);
    ASSERT_TRUE(RunUntilEndOf(PrevEventHandle));
    std::vector<std::string> words;
    std::istringstream lines(ReadFile(args));
    for (std::string line; std::getline(lines, line);) {
        words.push_back(line);
    }
    // Guards the step back from the end below. Only the last two words are compared, which leaves
    // the terminal's own options before -e open.
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(words.end() - 2, words.end()),
              (std::vector<std::string>{"-c", std::string(LongScript) + " > " + out}));
    EXPECT_NE(ReadFile(out).find("parameter field"), std::string::npos);
}

TEST_F(LauncherEvent, AProgramThatIsNotInstalledIsToldAndNothingStarts) {
    // The Exec program is a working one, so the failure can only come from TryExec.
    SetEvent(Launcher("TryExec=/nonexistent/tool\nExec=/bin/true\n"));
    PrevEventHandle = 4242;
    // The answer is queued before the start because the box is modal: StartEvent does not return
    // until it is answered.
    driver.answerMessageBox(MBID_OK);
    EXPECT_EQ(StartEvent(window), FALSE);
    EXPECT_EQ(PrevEventHandle, 0u);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].text,
              "Error starting Tool\nThe program of this launcher is not installed:\n"
              "/nonexistent/tool");
    EXPECT_EQ(driver.messageBoxes()[0].caption, "ATTENTION");
}

} // namespace
