// Shows one dialog of the program on its own, run by its own procedure on
// an event with every property set, so that it can be looked at without
// clicking through the program to it. The pictures of the documentation
// are taken from it:
//
//     show_dialog 1500|1600|700|1100
//
// Ends when the dialog ends; prints the dialog's result.
#include "common/app_globals.h"
#include "common/icon_pointers.h"
#include "dialogs/desc_dialog.h"
#include "dialogs/enable_event_dialog.h"
#include "dialogs/preferences_dialog.h"
#include "dialogs/start_prot_dialog.h"
#include "events/event_data.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

#include "pm/display.h"
#include "pm/win.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

int main(int argc, char* argv[]) {
    const std::map<ULONG, PFNWP> dialogs = {
        {DLG_DESC, DescControl},
        {DLG_STARTPROT, StartProtControl},
        {DLG_ENABLED, EnableEventControl},
        {DLG_PREFERENCES, PreferenceControl},
    };
    const ULONG id = argc == 2 ? std::strtoul(argv[1], nullptr, 10) : 0;
    const auto found = dialogs.find(id);
    if (found == dialogs.end()) {
        std::fprintf(stderr, "usage: show_dialog 1500|1600|700|1100\n");
        return 2;
    }
    pm::useQtDisplay();
    const pm::ResourceModule resources(tavrel::resources());
    hAB = WinInitialize(0);
    hMQ = WinCreateMsgQueue(hAB, 0);
    LoadIconPointers();
    std::strcpy(CurEventData.Description, "Backup of the day");
    std::strcpy(CurEventData.PathAndFile, "/usr/local/bin/backup");
    CurEventData.ItemStart = ITEMSTART_DELAY;
    CurEventData.Delay = 25;
    CurEventData.StartDelay = STARTDELAY_FROM_END;
    CurEventData.EnabledEvent = 0;
    const ULONG result =
        WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, found->second, NULLHANDLE, id, nullptr);
    std::printf("%lu\n", static_cast<unsigned long>(result));
    WinDestroyMsgQueue(hMQ);
    WinTerminate(hAB);
    return 0;
}
