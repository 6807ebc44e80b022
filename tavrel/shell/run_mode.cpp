#include "shell/run_mode.h"

#include "common/app_globals.h"
#include "common/window_helpers.h"
#include "engine/engine_panel.h"
#include "engine/run_record.h"
#include "engine/run_state.h"
#include "engine/tavrel_shutdown.h"
#include "events/event_data.h"
#include "resources/tavrel_ids.h"
#include "shell/command_line.h"
#include "shell/last_run.h"
#include "shell/main_panel.h"
#include "shell/user_data.h"

#include "pm/dos.h"
#include "pm/system.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace {

// The run modes compare as strcmpi does: ASCII letters without regard to case.
bool SameIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

void LoadMainPanel() {
    hWndFrame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, MainControl, NULLHANDLE, DLG_MAIN, nullptr);
    if (hWndFrame) {
        CentreDlgBox2(hWndFrame);
    }
}

void LoadEnginePanel() {
    hWndFrame =
        WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, EventEngineControl, NULLHANDLE, DLG_ENGINE, nullptr);
}

// `--last-run` reads a record and prints it, before any window system is
// asked for, so that it works without a display. -1 when it was not asked for.
int LastRunCommand(int argc, char* argv[]) {
    int Arg = 1;
    const bool UserData = argc > Arg && std::string(argv[Arg]) == "--user-data";
    if (UserData) {
        ++Arg;
    }
    if (argc <= Arg || std::string(argv[Arg]) != "--last-run") {
        return -1;
    }
    if (UserData) {
        const std::string Folder = UserDataFolder();
        if (Folder.empty() || DosSetCurrentDir(Folder.c_str()) != NO_ERROR) {
            std::fprintf(stderr, "tavrel: the data folder could not be entered: %s\n",
                         Folder.empty() ? "HOME is not set" : Folder.c_str());
            return 1;
        }
    }
    return PrintLastRun(argc > Arg + 1 ? argv[Arg + 1] : "");
}

} // namespace

int TavrelMain(int argc, char* argv[]) {
    if (const int Status = LastRunCommand(argc, argv); Status >= 0) {
        return Status;
    }
    if (int status = 0; AnswerWithoutDisplay(argc, argv, &status)) {
        return status;
    }
    hAB = WinInitialize(0);
    hMQ = WinCreateMsgQueue(hAB, 0);

    // The menu and autostart entries ask for the user's data folder; a shell
    // user keeps the current directory. The option comes before the run mode.
    if (argc > 1 && std::string(argv[1]) == "--user-data") {
        if (!EnterUserDataFolder()) {
            WinDestroyMsgQueue(hMQ);
            WinTerminate(hAB);
            return 1;
        }
        --argc;
        ++argv;
    }

    if (argc == 1) {
        LoadMainPanel();
    } else if (SameIgnoringCase(argv[1], "-STARTUP")) {
        EventMode = EVENTMODE_STARTUP;
        LoadEnginePanel();
    } else if (SameIgnoringCase(argv[1], "-SHUTDOWN")) {
        EventMode = EVENTMODE_SHUTDOWN;
        LoadEnginePanel();
    } else {
        WinMessageBox(
            HWND_DESKTOP, HWND_DESKTOP,
            "Invalid Parameter.\n\nValid Parameters:\n-STARTUP or -SHUTDOWN\n\nLoading main panel.",
            "ATTENTION", 0, MB_OK | MB_ICONEXCLAMATION);
        LoadMainPanel();
    }

    if (hWndFrame == NULLHANDLE) {
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Could NOT load main panel.\nExiting.",
                      "ATTENTION", 0, MB_OK | MB_ICONEXCLAMATION);
        return 1;
    }

    WinLoadString(hAB, NULLHANDLE, IDS_PRODUCT, 100, buffer);
    SetTaskListPgmName(hWndFrame, buffer);
    WinSetWindowText(hWndFrame, buffer);

    WinProcessDlg(hWndFrame);

    WinDestroyAccelTable(hWndAccel);
    WinDestroyWindow(hWndFrame);
    WinDestroyMsgQueue(hMQ);
    WinTerminate(hAB);
    // The shutdown process asks for the power-off while this process may
    // still be ending; a lock still held would refuse it.
    pm::releaseShutdownInhibitor();
    if (ShutSystemDown) {
        RunRecordHandedOver(TavrelShutdown() == NO_ERROR);
    }
    return 0;
}
