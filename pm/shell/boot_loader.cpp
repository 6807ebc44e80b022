// The dual boot of a Linux machine: the boot loader's one-shot entry, set
// through logind, then a restart.
#include "pm/program.h"
#include "pm/system.h"

#include "shell/logind.h"
#include "shell/stand_in_command.h"

namespace pm {

std::optional<std::string> otherSystemBootEntry() {
    shell::Logind logind;
    if (!logind.reachable()) {
        return std::nullopt;
    }
    const auto canReboot = logind.canRebootToBootLoaderEntry();
    if (!canReboot || *canReboot != "yes") {
        return std::nullopt;
    }
    return shell::chooseOtherSystemEntry(canReboot, logind.bootLoaderEntries(),
                                         programVariable("DUAL_BOOT_ENTRY").value_or(""),
                                         shell::selectedBootEntry());
}

std::string restartIntoBootEntry(const std::string& entry) {
    // As for the power-off: a program that has not named its variables could
    // not have set the ones that stop this, so it restarts nothing.
    if (!programIdentified()) {
        return "The program has not named its settings, so nothing restarts the machine.";
    }
    const auto rebootCommand = programVariable("REBOOT_COMMAND");
    // Whoever stood in for the power-off does not want this machine to go
    // down by a restart either; the one-shot entry is not touched then.
    if (!rebootCommand && programVariable("SHUTDOWN_COMMAND")) {
        return programVariableName("SHUTDOWN_COMMAND") + " is set and " +
               programVariableName("REBOOT_COMMAND") + " is not, so the machine is not restarted.";
    }
    shell::Logind logind;
    if (!logind.reachable()) {
        return "logind is not reachable on the system bus.";
    }
    if (const std::string refusal = logind.setRebootToBootLoaderEntry(entry); !refusal.empty()) {
        return "The boot loader entry \"" + entry + "\" could not be chosen: " + refusal;
    }
    std::string refusal;
    if (rebootCommand) {
        if (!shell::runStandInCommand(rebootCommand->c_str())) {
            refusal = programVariableName("REBOOT_COMMAND") + " failed.";
        }
    } else {
        refusal = logind.reboot(true);
    }
    if (refusal.empty()) {
        return {};
    }
    // The entry would otherwise start the other system at whatever boot
    // comes next, long after the user gave up on this one.
    logind.setRebootToBootLoaderEntry("");
    return "The system did not restart: " + refusal;
}

} // namespace pm
