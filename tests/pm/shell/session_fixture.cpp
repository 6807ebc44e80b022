/*
 * Runs a message layer for each test and records the program ends it reports. SetUp makes the
 * anchor block, queue, window and scratch folder in that order, and TearDown takes them down
 * again. Windows made here are subclassed, so end notices land in one shared list, which
 * waitForEnd and endsOf search by program handle. Waiting keeps the layer's messages moving, as a
 * notice can arrive only while they are pumped.
 */
#include "session_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "pm/testing/driver.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shelltest {

namespace {

// One saved procedure serves all the fixture's windows because each is made from the same class,
// WC_STATIC.
PFNWP staticProc = nullptr;

MRESULT recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_APPTERMINATENOTIFY) {
        endNotices().push_back({hwnd, LONGFROMMP(mp1), LONGFROMMP(mp2)});
        return MRFROMLONG(0);
    }
    // The default procedure covers messages that come while the first window is being subclassed,
    // before staticProc is set.
    return staticProc ? staticProc(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

std::vector<EndNotice>& endNotices() {
    static std::vector<EndNotice> notices;
    return notices;
}

// The old value is copied because setenv may invalidate the pointer getenv returned. The flag
// tells a variable that was empty from one that was not set.
ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        had_ = true;
        old_ = old;
    }
    ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (had_) {
        ::setenv(name_.c_str(), old_.c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

void SessionTest::SetUp() {
    // The list outlives each test, so notices left by an earlier one are dropped first.
    endNotices().clear();
    hab_ = WinInitialize(0);
    ASSERT_NE(hab_, NULLHANDLE);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    ASSERT_NE(hmq_, NULLHANDLE);
    hwnd_ = makeWindow();
    ASSERT_NE(hwnd_, NULLHANDLE);
    std::string tmpl = ::testing::TempDir() + "tavrel-shell-XXXXXX";
    // mkdtemp writes the real name over the X's in place. dir_ is set only after it succeeds, so
    // TearDown has no folder to delete after a failed SetUp.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
}

void SessionTest::TearDown() {
    // Closing the gates first gives a child still reading one an end of file, so it does not stay
    // blocked after the test.
    for (const auto& [name, fd] : gates_) {
        ::close(fd);
    }
    for (HWND w : windows_) {
        WinDestroyWindow(w);
    }
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
    if (!dir_.empty()) {
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
}

HWND SessionTest::makeWindow() {
    const HWND w = WinCreateWindow(HWND_OBJECT, WC_STATIC, "", 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP,
                                   0, nullptr, nullptr);
    if (w != NULLHANDLE) {
        staticProc = WinSubclassWindow(w, recordingProc);
        windows_.push_back(w);
    }
    return w;
}

bool SessionTest::waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        pm::testing::pumpMessages();
        // The condition is tested before the time limit, so one that comes true during the last
        // pass still counts.
        if (done()) {
            return true;
        }
        if (timer.elapsed() > limit.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

bool SessionTest::waitForEnd(HAPP happ) {
    // This looks in the recorded list, so a notice that arrived before the call is found as well.
    return waitFor([&] { return !endsOf(happ).empty(); });
}

std::vector<EndNotice> SessionTest::endsOf(HAPP happ) const {
    std::vector<EndNotice> found;
    for (const EndNotice& n : endNotices()) {
        if (n.happ == happ) {
            found.push_back(n);
        }
    }
    return found;
}

std::string SessionTest::writeScript(const std::string& name, const std::string& body) const {
    const std::string file = path(name);
    // The stream closes at the end of this statement, so the script is complete before it can be
    // run.
    std::ofstream(file) << "#!/bin/sh\n" << body;
    ::chmod(file.c_str(), 0755);
    return file;
}

// Close-on-exec keeps the fixture's descriptor out of started programs, which would otherwise hold
// the pipe open themselves.
std::string SessionTest::makeGate(const std::string& name) {
    const std::string gate = path(name);
    ::mkfifo(gate.c_str(), 0600);
    // Read-write: the open never blocks, and keeps the pipe alive in between.
    gates_[gate] = ::open(gate.c_str(), O_RDWR | O_CLOEXEC);
    return gate;
}

void SessionTest::openGate(const std::string& gate) {
    (void)!::write(gates_.at(gate), "go\n", 3);
}

std::string SessionTest::readFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> SessionTest::readLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

PROGDETAILS SessionTest::details(PROGCATEGORY category, PCSZ executable, PCSZ parameters,
                                 HWND notify) const {
    // Only pointers are stored, so the caller's strings must outlive the returned structure.
    PROGDETAILS d{};
    d.Length = sizeof(PROGDETAILS);
    d.progt.progc = category;
    d.progt.fbVisible = SHE_VISIBLE;
    d.pszTitle = const_cast<PSZ>("Test Session");
    d.pszExecutable = const_cast<PSZ>(executable);
    d.pszParameters = const_cast<PSZ>(parameters);
    d.pszEnvironment = const_cast<PSZ>("");
    d.swpInitial.fl = SWP_ACTIVATE;
    d.swpInitial.hwndInsertBehind = HWND_TOP;
    d.swpInitial.hwnd = notify;
    return d;
}

std::string selfPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink adds no terminating zero, so the length comes from its result; a failure gives an
    // empty string.
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

bool processGone(pid_t pid) {
    // Signal 0 delivers nothing and only checks that the process exists. A zombie still does, so
    // this holds only once it has been reaped.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool isOurZombie(pid_t pid) {
    siginfo_t info{};
    // WNOWAIT leaves the child to be reaped by its owner. With WNOHANG a child still running also
    // returns 0 but leaves si_pid at 0, hence the second test.
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

} // namespace shelltest
