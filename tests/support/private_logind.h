// A private message bus with the stand-in logind on it (standin_logind.cpp),
// for the life of one object. A test points a program at it through
// DBUS_SYSTEM_BUS_ADDRESS; nothing reaches the machine's own logind.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct LogindSetup {
    bool logind = true; // false: the bus runs, but nobody owns logind's name
    std::optional<std::string> canReboot = std::string("yes");
    std::optional<std::vector<std::string>> entries;
    bool refuseSetEntry = false;
    bool refuseInhibit = false;
};

class PrivateLogind {
  public:
    explicit PrivateLogind(const LogindSetup& setup);
    ~PrivateLogind();
    PrivateLogind(const PrivateLogind&) = delete;
    PrivateLogind& operator=(const PrivateLogind&) = delete;

    // Empty when the bus or the stand-in did not come up; why() says why.
    const std::string& address() const { return address_; }
    const std::string& why() const { return why_; }
    // The stand-in's log: one line per call, in the order they came.
    std::vector<std::string> calls() const;
    const std::string& logPath() const { return log_; }
    const std::string& folder() const { return dir_; }
    // The locks held right now, asked of the stand-in as logind's
    // ListInhibitors: "what|who|why|mode" each. Nothing when it cannot answer.
    std::optional<std::vector<std::string>> heldLocks() const;

  private:
    std::string dir_;
    std::string log_;
    std::string address_;
    std::string why_;
    pid_t daemon_ = -1;
    pid_t standIn_ = -1;
};

// An address where no bus listens: the "no logind at all" machine.
std::string noBusAddress();

} // namespace testsupport
