/*
 * Asks the system to restart into a named boot entry; an empty refusal string means success, and
 * other text is shown as the reason.
 */
#include "dual_boot_request.h"

#include "pm/system.h"
#include "pm/win.h"

#include <string>

BOOL RequestDualBoot(PCSZ entry) {
    // The null test comes before the dereference, and a missing name never reaches
    // restartIntoBootEntry.
    const std::string refusal = entry == nullptr || *entry == '\0'
                                    ? std::string("No boot loader entry was named.")
                                    : pm::restartIntoBootEntry(entry);
    if (refusal.empty()) {
        return TRUE;
    }
    const std::string text = "Error Starting Dual Boot\n" + refusal;
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "ATTENTION", 0,
                  MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
