#include "private_logind.h"

#include <systemd/sd-bus.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// `args` must hold at least the program. The argv pointers borrow its strings, which outlive the
// call. A bare name such as dbus-daemon is looked up in PATH; one with a slash is taken as a path.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

// Waits for `file` to appear while `pid` lives; the limit is a safety net.
bool waitForFile(const std::string& file, pid_t pid) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(file)) {
            return true;
        }
        int status = 0;
        // A child that has exited ends the wait at once instead of after 20 seconds; WNOHANG keeps
        // this check from blocking while it runs.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Blocks until the child has ended, so that it no longer uses the folder when the destructor
// removes it. A pid of -1 means nothing was started.
void stop(pid_t& pid) {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ",") + item;
    }
    return out;
}

} // namespace

PrivateLogind::PrivateLogind(const LogindSetup& setup) {
    char pattern[] = "/tmp/tavrel-logind-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        why_ = "no temporary folder";
        return;
    }
    dir_ = pattern;
    log_ = dir_ + "/calls";
    const std::string socket = dir_ + "/bus";
    // The unnamed stream is closed at the end of this statement, so the whole file is written
    // before the daemon is started on it.
    std::ofstream(dir_ + "/bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n  <type>session</type>\n  <listen>unix:path="
        << socket
        << "</listen>\n  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
           "  </policy>\n</busconfig>\n";
    // With --nofork the spawned pid is the daemon itself, which waitpid and SIGTERM rely on.
    daemon_ =
        spawn({"dbus-daemon", "--config-file=" + dir_ + "/bus.conf", "--nofork", "--nopidfile"});
    if (daemon_ < 0 || !waitForFile(socket, daemon_)) {
        why_ = "dbus-daemon did not start (package dbus-daemon)";
        return;
    }
    const std::string address = "unix:path=" + socket;
    if (setup.logind) {
        std::vector<std::string> args{std::string(std::getenv("TAVREL_BIN_DIR")) +
                                          "/standin_logind",
                                      "--address",
                                      address,
                                      "--log",
                                      log_,
                                      "--ready",
                                      dir_ + "/ready"};
        if (setup.canReboot) {
            args.insert(args.end(), {"--can-reboot", *setup.canReboot});
        }
        // A set but empty list still passes the flag, so the property exists and has no entries;
        // an unset one leaves the property unknown.
        if (setup.entries) {
            args.insert(args.end(), {"--entries", joined(*setup.entries)});
        }
        if (setup.refuseSetEntry) {
            args.emplace_back("--refuse-set-entry");
        }
        if (setup.refuseInhibit) {
            args.emplace_back("--refuse-inhibit");
        }
        standIn_ = spawn(args);
        if (standIn_ < 0 || !waitForFile(dir_ + "/ready", standIn_)) {
            why_ = "the stand-in logind did not start";
            return;
        }
    }
    address_ = address;
}

PrivateLogind::~PrivateLogind() {
    stop(standIn_);
    stop(daemon_);
    if (!dir_.empty()) {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
}

std::vector<std::string> PrivateLogind::calls() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::vector<std::string>> PrivateLogind::heldLocks() const {
    sd_bus* bus = nullptr;
    if (address_.empty() || sd_bus_new(&bus) < 0) {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> locks;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    if (sd_bus_set_address(bus, address_.c_str()) >= 0 && sd_bus_set_bus_client(bus, 1) >= 0 &&
        sd_bus_start(bus) >= 0 &&
        sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                           "org.freedesktop.login1.Manager", "ListInhibitors", &error, &reply,
                           "") >= 0 &&
        sd_bus_message_enter_container(reply, 'a', "(ssssuu)") >= 0) {
        // Set only once the reply has the expected shape: an empty list means no locks are held,
        // nullopt that the question failed.
        locks.emplace();
        const char* w[4] = {};
        unsigned uid = 0;
        unsigned pid = 0;
        while (sd_bus_message_read(reply, "(ssssuu)", &w[0], &w[1], &w[2], &w[3], &uid, &pid) > 0) {
            // The four strings belong to the reply, so they are copied before it is released.
            locks->push_back(std::string(w[0]) + "|" + w[1] + "|" + w[2] + "|" + w[3]);
        }
    }
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    sd_bus_flush_close_unref(bus);
    return locks;
}

std::string noBusAddress() {
    return "unix:path=/nonexistent/tavrel-test-no-system-bus";
}

} // namespace testsupport
