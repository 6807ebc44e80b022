#include "shell/user_data.h"

#include "pm/dos.h"
#include "pm/win.h"

namespace {

std::string Variable(const char* name) {
    PCSZ value = nullptr;
    return DosScanEnv(name, &value) == NO_ERROR ? std::string(value) : std::string();
}

// Every folder from the top down to `folder` that is missing is made; one that
// exists already is taken as it is, so only entering it tells whether it works.
void MakeFolders(const std::string& folder) {
    for (std::string::size_type slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        DosCreateDir(folder.substr(0, slash).c_str(), nullptr);
    }
    DosCreateDir(folder.c_str(), nullptr);
}

} // namespace

std::string UserDataFolder() {
    std::string base = Variable("XDG_DATA_HOME");
    if (base.empty() || base.front() != '/') {
        const std::string home = Variable("HOME");
        if (home.empty() || home.front() != '/') {
            return {};
        }
        base = home + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + "/tavrel";
}

bool EnterUserDataFolder() {
    const std::string folder = UserDataFolder();
    if (!folder.empty()) {
        MakeFolders(folder);
        if (DosSetCurrentDir(folder.c_str()) == NO_ERROR) {
            return TRUE;
        }
    }
    const std::string text =
        folder.empty() ? std::string("The data folder could not be found:\nHOME is not set.")
                       : "The data folder could not be made or entered:\n" + folder;
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "ERROR", 0, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
