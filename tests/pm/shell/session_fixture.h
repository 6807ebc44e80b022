// A layer with one notification window that records every program end, a
// scratch directory for scripts and gates, and a way to wait on the
// operating system while the layer's loop runs.
#pragma once

#include "pm/shell.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace shelltest {

struct EndNotice {
    HWND hwnd;
    HAPP happ;
    ULONG mp2;
};

// Every WM_APPTERMINATENOTIFY that reached a window made by the fixture.
std::vector<EndNotice>& endNotices();

// Sets a variable for the life of the object and puts back the old value.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    HWND makeWindow();
    // Runs the layer's loop until `done` holds; false when `limit` passed
    // first (a safety net, not a measurement).
    bool waitFor(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(20));
    bool waitForEnd(HAPP happ);
    std::vector<EndNotice> endsOf(HAPP happ) const;

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    std::string writeScript(const std::string& name, const std::string& body) const;
    // A FIFO a child blocks on until openGate. The fixture holds it open, so
    // what openGate writes waits there for a child that has not come yet.
    std::string makeGate(const std::string& name);
    void openGate(const std::string& gate);
    static std::string readFile(const std::string& file);
    static std::vector<std::string> readLines(const std::string& file);

    PROGDETAILS details(PROGCATEGORY category, PCSZ executable, PCSZ parameters, HWND notify) const;

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND hwnd_ = NULLHANDLE;
    std::string dir_;
    std::vector<HWND> windows_;
    std::map<std::string, int> gates_;
};

// The test program itself, run as a child that writes what it sees of its
// process (session, descriptors, directory, signals, arguments) to the file
// named by TAVREL_TEST_REPORT, then exits.
std::string selfPath();
bool processGone(pid_t pid); // no such process any more (reaped)
bool isOurZombie(pid_t pid);

} // namespace shelltest
