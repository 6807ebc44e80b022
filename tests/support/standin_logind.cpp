// A stand-in for logind on a private bus: it owns org.freedesktop.login1
// there, answers what leaving the system asks of logind, writes every call
// to a log, and does nothing else. Restart and power-off requests are only
// written down. An inhibitor lock is the write end of a pipe; the lock is
// held while that end is open anywhere, which is looked at when a call comes.
//
//   standin_logind --address ADDR --log FILE --ready FILE
//                  [--can-reboot ANSWER] [--entries a,b,c]
//                  [--refuse-set-entry] [--refuse-inhibit]
//
// Without --can-reboot the method is unknown, as on an old logind; without
// --entries the property is. The ready file appears once the name is owned.
#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Copies of a Lock share one descriptor and nothing closes it on destruction; heldLocks() closes
// it when it drops the lock.
struct Lock {
    int fd; // the read end, ours
    std::string what, who, why, mode;
};

// One instance lives in main() and reaches each handler through onCall's userdata. After the
// arguments are parsed only `locks` changes.
struct State {
    std::string log;
    std::optional<std::string> canReboot;
    std::optional<std::vector<std::string>> entries;
    bool refuseSetEntry = false;
    bool refuseInhibit = false;
    std::vector<Lock> locks;
};

// Handlers call this before they reply, and the file is opened, flushed and closed for each line.
// A client that has its answer can therefore already read the line about its call.
void record(const State& s, const std::string& line) {
    std::ofstream(s.log, std::ios::app) << line << "\n" << std::flush;
}

// Drops the locks whose write ends are closed everywhere.
int heldLocks(State& s) {
    std::vector<Lock> held;
    for (const Lock& lock : s.locks) {
        pollfd p{lock.fd, POLLIN, 0};
        char c = 0;
        // The zero timeout means a look, not a wait. While a write end is open and nothing was
        // written, poll gives 0 and read, which would block, is skipped. Once the last write end
        // is closed, poll reports the hang-up and read returns 0, the end of the file. A byte
        // written by a holder makes read return 1, and the lock stays.
        if (::poll(&p, 1, 0) > 0 && ::read(lock.fd, &c, 1) == 0) {
            ::close(lock.fd);
            continue;
        }
        held.push_back(lock);
    }
    s.locks = held;
    return static_cast<int>(held.size());
}

std::string held(State& s) {
    return " held=" + std::to_string(heldLocks(s));
}

// The text is passed as an argument to "%s", so a percent sign in it is not read as a format.
int replyError(sd_bus_message* m, const char* name, const char* text) {
    return sd_bus_reply_method_errorf(m, name, "%s", text);
}

// Returning 0 here, as in the other handlers, means "not handled": sd-bus then answers the caller
// with an error of its own. Properties calls other than Get end that way and leave no line in the
// log.
int onProperties(sd_bus_message* m, State& s, const std::string& member) {
    const char* iface = nullptr;
    const char* property = nullptr;
    if (member != "Get" || sd_bus_message_read(m, "ss", &iface, &property) < 0) {
        return 0;
    }
    // Written before the property is checked, so a Get that is refused shows in the log too.
    record(s, std::string("Get ") + property);
    if (std::string(property) != "BootLoaderEntries" || !s.entries) {
        return replyError(m, "org.freedesktop.DBus.Error.UnknownProperty", "unknown property");
    }
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(m, &reply);
    // A null-terminated array of pointers into s.entries, which outlives the call. With no entries
    // it holds just the terminator and the reply carries an empty array.
    std::vector<char*> strv;
    for (std::string& e : *s.entries) {
        strv.push_back(e.data());
    }
    strv.push_back(nullptr);
    // Each step runs only if the one before it succeeded, so r keeps the first error and hands it
    // to sd-bus. The strings go inside a variant because that is what Get returns.
    if (r >= 0)
        r = sd_bus_message_open_container(reply, 'v', "as");
    if (r >= 0)
        r = sd_bus_message_append_strv(reply, strv.data());
    if (r >= 0)
        r = sd_bus_message_close_container(reply);
    if (r >= 0)
        r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

// Calls with an unknown member or unreadable arguments return 0 before anything is logged. A
// refusal comes after the log line, so a refused call can still be seen in the log.
int onManager(sd_bus_message* m, State& s, const std::string& member) {
    if (member == "CanRebootToBootLoaderEntry") {
        if (!s.canReboot) {
            return 0;
        }
        record(s, "CanRebootToBootLoaderEntry");
        return sd_bus_reply_method_return(m, "s", s.canReboot->c_str());
    }
    if (member == "SetRebootToBootLoaderEntry") {
        const char* entry = nullptr;
        if (sd_bus_message_read(m, "s", &entry) < 0) {
            return 0;
        }
        // The count tells whether a lock was still held when the call came, as in
        // "SetRebootToBootLoaderEntry 'linux' held=1".
        record(s, std::string("SetRebootToBootLoaderEntry '") + entry + "'" + held(s));
        if (s.refuseSetEntry) {
            return replyError(m, "org.freedesktop.DBus.Error.AccessDenied",
                              "Access denied by the stand-in");
        }
        return sd_bus_reply_method_return(m, "");
    }
    if (member == "Reboot" || member == "PowerOff") {
        // sd-bus stores a D-Bus boolean in an int; a C++ bool would be too small for what it
        // writes.
        int interactive = 0;
        if (sd_bus_message_read(m, "b", &interactive) < 0) {
            return 0;
        }
        record(s, member + " interactive=" + std::to_string(interactive) + held(s));
        return sd_bus_reply_method_return(m, "");
    }
    if (member == "Inhibit") {
        Lock lock{};
        const char* w[4] = {};
        if (sd_bus_message_read(m, "ssss", &w[0], &w[1], &w[2], &w[3]) < 0) {
            return 0;
        }
        // The strings belong to the message, and the lock outlives it, so they are copied.
        lock.what = w[0];
        lock.who = w[1];
        lock.why = w[2];
        lock.mode = w[3];
        record(s, "Inhibit '" + lock.what + "' '" + lock.who + "' '" + lock.why + "' '" +
                      lock.mode + "'");
        if (s.refuseInhibit) {
            return replyError(m, "org.freedesktop.DBus.Error.AccessDenied",
                              "Access denied by the stand-in");
        }
        // ends[0] is the read end, ends[1] the write end. Were our own write end left open,
        // heldLocks() would never see the hang-up and the lock would look held for good.
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return -errno;
        }
        lock.fd = ends[0];
        // If the reply fails, no write end is left once ours is closed, and the next count drops
        // this lock again.
        s.locks.push_back(lock);
        // The reply carries a copy of the write end; ours goes at once.
        const int r = sd_bus_reply_method_return(m, "h", ends[1]);
        ::close(ends[1]);
        return r;
    }
    if (member == "ListInhibitors") {
        // held() has to run before the loop below, since it takes released locks out of s.locks;
        // otherwise they would still be listed.
        record(s, "ListInhibitors" + held(s));
        sd_bus_message* reply = nullptr;
        int r = sd_bus_message_new_method_return(m, &reply);
        if (r >= 0)
            r = sd_bus_message_open_container(reply, 'a', "(ssssuu)");
        for (const Lock& lock : s.locks) {
            if (r >= 0) {
                // The last two fields are the uid and pid, sent as 0; PrivateLogind::heldLocks()
                // reads past them.
                r = sd_bus_message_append(reply, "(ssssuu)", lock.what.c_str(), lock.who.c_str(),
                                          lock.why.c_str(), lock.mode.c_str(), 0u, 0u);
            }
        }
        if (r >= 0)
            r = sd_bus_message_close_container(reply);
        if (r >= 0)
            r = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return r;
    }
    return 0;
}

int onCall(sd_bus_message* m, void* userdata, sd_bus_error* /*error*/) {
    State& s = *static_cast<State*>(userdata);
    const char* iface = sd_bus_message_get_interface(m);
    const char* member = sd_bus_message_get_member(m);
    // D-Bus lets a method call leave out its interface, and a null here must not reach
    // std::string.
    if (iface == nullptr || member == nullptr) {
        return 0;
    }
    if (std::string(iface) == "org.freedesktop.DBus.Properties") {
        return onProperties(m, s, member);
    }
    if (std::string(iface) == "org.freedesktop.login1.Manager") {
        return onManager(m, s, member);
    }
    return 0;
}

// The reverse of joined() in private_logind.cpp. Empty items are dropped: "a,,b" gives a and b,
// and an empty text gives an empty list.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) {
            out.push_back(item);
        }
    }
    return out;
}

} // namespace

// Exits with 2 on bad arguments, 1 when the bus cannot be set up, and 0 once the connection ends.
int main(int argc, char* argv[]) {
    State s;
    std::string address;
    std::string ready;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag that needs a value but stands last matches no branch and ends in the exit with 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--address" && hasValue) {
            address = argv[++i];
        } else if (arg == "--log" && hasValue) {
            s.log = argv[++i];
        } else if (arg == "--ready" && hasValue) {
            ready = argv[++i];
        } else if (arg == "--can-reboot" && hasValue) {
            s.canReboot = argv[++i];
        } else if (arg == "--entries" && hasValue) {
            s.entries = splitList(argv[++i]);
        } else if (arg == "--refuse-set-entry") {
            s.refuseSetEntry = true;
        } else if (arg == "--refuse-inhibit") {
            s.refuseInhibit = true;
        } else {
            return 2;
        }
    }
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, address.c_str()) < 0 ||
        sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0 ||
        sd_bus_request_name(bus, "org.freedesktop.login1", 0) < 0 ||
        sd_bus_add_object(bus, nullptr, "/org/freedesktop/login1", onCall, &s) < 0) {
        return 1;
    }
    // Written after the name is owned and the object added, so a client that waits for this file
    // finds both.
    std::ofstream(ready) << "ready\n";
    // Until the bus goes away.
    for (;;) {
        int r = sd_bus_process(bus, nullptr);
        if (r < 0) {
            break;
        }
        // More messages may already be queued, so processing goes on until it returns 0. Waiting
        // sooner could leave them unanswered.
        if (r > 0) {
            continue;
        }
        if (sd_bus_wait(bus, UINT64_MAX) < 0) {
            break;
        }
    }
    sd_bus_unref(bus);
    return 0;
}
