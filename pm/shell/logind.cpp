// logind over sd-bus: blocking calls with bounded waits, so that a missing or
// hanging logind costs a dialog a moment and never the program.
#include "logind.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>

namespace pm::shell {
namespace {

constexpr const char* kDestination = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";

// Questions are answered at once by a working logind.
constexpr std::uint64_t kQuestionUsec = 5ULL * 1000 * 1000;
// A restart may wait for the user to answer polkit's password dialog.
constexpr std::uint64_t kInteractiveUsec = 10ULL * 60 * 1000 * 1000;

// The systemd variable namespace of the boot loader interface.
constexpr const char* kSelectedVariable =
    "LoaderEntrySelected-4a67b082-0a4c-41cf-b6c7-440b29bb8c4f";

// systemd-boot lists these beside the systems; they are tools, not systems.
constexpr const char* kToolEntries[] = {"auto-efi-shell", "auto-efi-default",
                                        "auto-reboot-to-firmware-setup", "auto-poweroff",
                                        "auto-reboot"};

std::string& firmwareFolder() {
    static std::string folder;
    return folder;
}

class Error {
  public:
    Error() = default;
    ~Error() { sd_bus_error_free(&error_); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    sd_bus_error* get() { return &error_; }
    std::string text(int r) const {
        if (error_.message != nullptr && *error_.message != '\0') {
            return error_.message;
        }
        if (error_.name != nullptr) {
            return error_.name;
        }
        return std::strerror(-r);
    }

  private:
    sd_bus_error error_ = SD_BUS_ERROR_NULL;
};

class Message {
  public:
    Message() = default;
    ~Message() { sd_bus_message_unref(message_); }
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    sd_bus_message** out() { return &message_; }
    sd_bus_message* get() const { return message_; }

  private:
    sd_bus_message* message_ = nullptr;
};

// A call of the manager with string arguments and, last, an optional flag;
// "" when it succeeded, and then `reply` holds the answer.
std::string callWith(sd_bus* bus, const char* method, std::uint64_t usec, bool interactive,
                     Message& reply, const std::vector<std::string>& strings,
                     std::optional<bool> flag = std::nullopt) {
    if (bus == nullptr) {
        return "logind is not reachable on the system bus";
    }
    Message request;
    int r =
        sd_bus_message_new_method_call(bus, request.out(), kDestination, kPath, kManager, method);
    for (const std::string& s : strings) {
        if (r >= 0) {
            r = sd_bus_message_append_basic(request.get(), 's', s.c_str());
        }
    }
    if (r >= 0 && flag) {
        const int value = *flag ? 1 : 0;
        r = sd_bus_message_append_basic(request.get(), 'b', &value);
    }
    if (r >= 0 && interactive) {
        r = sd_bus_message_set_allow_interactive_authorization(request.get(), 1);
    }
    if (r < 0) {
        return std::strerror(-r);
    }
    Error error;
    r = sd_bus_call(bus, request.get(), usec, error.get(), reply.out());
    return r < 0 ? error.text(r) : std::string();
}

bool isToolEntry(const std::string& entry) {
    return std::find(std::begin(kToolEntries), std::end(kToolEntries), entry) !=
           std::end(kToolEntries);
}

// UTF-16LE as the firmware stores it, to UTF-8, up to the first NUL.
std::string fromUtf16(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned c = static_cast<unsigned char>(bytes[i]) |
                           (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8);
        if (c == 0) {
            break;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Entry names are file names; a character outside the basic plane
            // cannot be told apart here, and makes the name unknown.
            if (c >= 0xD800 && c < 0xE000) {
                return {};
            }
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

Logind::Logind() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_system(&bus) >= 0) {
        bus_ = bus;
        sd_bus_set_method_call_timeout(bus_, kQuestionUsec);
    }
}

Logind::~Logind() {
    if (bus_ != nullptr) {
        sd_bus_flush_close_unref(bus_);
    }
}

std::optional<std::string> Logind::canRebootToBootLoaderEntry() {
    Message reply;
    if (!callWith(bus_, "CanRebootToBootLoaderEntry", kQuestionUsec, false, reply, {}).empty()) {
        return std::nullopt;
    }
    const char* answer = nullptr;
    if (sd_bus_message_read_basic(reply.get(), 's', &answer) <= 0 || answer == nullptr) {
        return std::nullopt;
    }
    return std::string(answer);
}

std::optional<std::vector<std::string>> Logind::bootLoaderEntries() {
    if (bus_ == nullptr) {
        return std::nullopt;
    }
    Error error;
    char** list = nullptr;
    if (sd_bus_get_property_strv(bus_, kDestination, kPath, kManager, "BootLoaderEntries",
                                 error.get(), &list) < 0) {
        return std::nullopt;
    }
    std::vector<std::string> entries;
    for (char** p = list; p != nullptr && *p != nullptr; ++p) {
        entries.emplace_back(*p);
        std::free(*p);
    }
    std::free(list);
    return entries;
}

std::string Logind::setRebootToBootLoaderEntry(const std::string& entry) {
    Message reply;
    return callWith(bus_, "SetRebootToBootLoaderEntry", kQuestionUsec, false, reply, {entry});
}

std::string Logind::reboot(bool interactive) {
    Message reply;
    return callWith(bus_, "Reboot", kInteractiveUsec, interactive, reply, {}, interactive);
}

int Logind::inhibit(const std::string& what, const std::string& who, const std::string& why,
                    const std::string& mode, std::string& error) {
    Message reply;
    error = callWith(bus_, "Inhibit", kQuestionUsec, false, reply, {what, who, why, mode});
    if (!error.empty()) {
        return -1;
    }
    int fd = -1;
    if (sd_bus_message_read_basic(reply.get(), 'h', &fd) <= 0 || fd < 0) {
        error = "logind answered without a lock";
        return -1;
    }
    // The reply owns its descriptor; ours must not reach programs started later.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (own < 0) {
        error = std::strerror(errno);
    }
    return own;
}

std::optional<std::string> selectedBootEntry() {
    const std::string folder =
        firmwareFolder().empty() ? "/sys/firmware/efi/efivars" : firmwareFolder();
    std::ifstream in(folder + "/" + kSelectedVariable, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Four bytes of attributes come before the value.
    if (bytes.size() < 6) {
        return std::nullopt;
    }
    std::string entry = fromUtf16(bytes.substr(4));
    if (entry.empty()) {
        return std::nullopt;
    }
    return entry;
}

void setFirmwareVariablesFolder(const std::string& folder) {
    firmwareFolder() = folder;
}

std::optional<std::string>
chooseOtherSystemEntry(const std::optional<std::string>& canReboot,
                       const std::optional<std::vector<std::string>>& entries,
                       const std::string& named, const std::optional<std::string>& selected) {
    if (!canReboot || *canReboot != "yes" || !entries) {
        return std::nullopt;
    }
    const auto listed = [&entries](const std::string& entry) {
        return std::find(entries->begin(), entries->end(), entry) != entries->end();
    };
    // logind sets only an entry it lists; a name it does not list would fail
    // only at the end of the run.
    if (!named.empty()) {
        return listed(named) ? std::optional<std::string>(named) : std::nullopt;
    }
    if (listed("auto-windows")) {
        return std::string("auto-windows");
    }
    // Without knowing which entry is running, every entry could be this one.
    if (!selected || !listed(*selected)) {
        return std::nullopt;
    }
    std::vector<std::string> others;
    for (const std::string& entry : *entries) {
        if (entry != *selected && !isToolEntry(entry)) {
            others.push_back(entry);
        }
    }
    if (others.size() != 1) {
        return std::nullopt;
    }
    return others.front();
}

} // namespace pm::shell
