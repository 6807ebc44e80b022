// logind's manager on the system bus, as far as leaving the system needs it.
// The bus is the one DBUS_SYSTEM_BUS_ADDRESS names, else the bus's usual
// socket; it is looked up anew for every connection, so a test can put a
// stand-in of its own there.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct sd_bus;

namespace pm::shell {

class Logind {
  public:
    // Connects at once; a missing bus leaves it unreachable, quickly.
    Logind();
    ~Logind();
    Logind(const Logind&) = delete;
    Logind& operator=(const Logind&) = delete;

    bool reachable() const { return bus_ != nullptr; }

    // "yes", "no", "challenge" or "na"; nothing when logind does not answer.
    std::optional<std::string> canRebootToBootLoaderEntry();
    // The boot loader's entries as logind lists them; nothing when unknown.
    std::optional<std::vector<std::string>> bootLoaderEntries();

    // Each returns "" when logind did it, else logind's reason in words.
    std::string setRebootToBootLoaderEntry(const std::string& entry);
    std::string reboot(bool interactive);

    // A new inhibitor lock: its descriptor (close-on-exec), held until it is
    // closed; -1 with the reason in `error`.
    int inhibit(const std::string& what, const std::string& who, const std::string& why,
                const std::string& mode, std::string& error);

  private:
    sd_bus* bus_ = nullptr;
};

// The entry the boot loader started this system from (its LoaderEntrySelected
// variable in the firmware's variable store); nothing when it did not say.
std::optional<std::string> selectedBootEntry();
// Where the firmware variables are read from; tests give a folder of their
// own, an empty path puts back the system's.
void setFirmwareVariablesFolder(const std::string& folder);

// Which entry of the boot loader is the other system, given what logind and
// the boot loader said and the entry the user named (empty: none named).
// Nothing when logind cannot set a one-shot entry, or none can be told apart.
std::optional<std::string>
chooseOtherSystemEntry(const std::optional<std::string>& canReboot,
                       const std::optional<std::vector<std::string>>& entries,
                       const std::string& named, const std::optional<std::string>& selected);

} // namespace pm::shell
