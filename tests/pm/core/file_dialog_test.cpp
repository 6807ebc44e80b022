// WinFileDlg as a modal dialog of ours: the messages of every window go on
// while it is open, the outcome comes back in the record, and the initial
// drive and name become the folder and the filter the user sees.
#include "pm/core/layer_fixture.h"
#include "pm/file_dialog.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstring>
#include <filesystem>
#include <optional>

using namespace coretest;
using namespace std::chrono_literals;

namespace {

// An environment variable set, or removed, for one test.
class EnvVar {
  public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            old_ = qgetenv(name).toStdString();
        }
        value ? qputenv(name, value->c_str()) : qunsetenv(name);
    }
    ~EnvVar() { old_ ? qputenv(name_, old_->c_str()) : qunsetenv(name_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

FILEDLG openRecord(PCSZ title, PCSZ drive, const char* file) {
    FILEDLG fd{};
    fd.cbSize = sizeof(FILEDLG);
    fd.fl = FDS_CENTER | FDS_OPEN_DIALOG;
    fd.pszTitle = title;
    fd.pszIDrive = drive;
    std::strncpy(fd.szFullFile, file, sizeof fd.szFullFile - 1);
    return fd;
}

std::vector<ULONG> messagesOf(HWND hwnd) {
    std::vector<ULONG> out;
    for (const Logged& l : log()) {
        if (l.hwnd == hwnd) {
            out.push_back(l.msg);
        }
    }
    return out;
}

class FileDialog : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        panel =
            WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kDialog, nullptr);
    }
    void TearDown() override {
        WinDestroyWindow(panel);
        LayerTest::TearDown();
    }
    HWND panel = NULLHANDLE;
};

TEST_F(FileDialog, TicksAndPostedMessagesOfOtherWindowsRunWhileItIsOpen) {
    // A running panel behind the dialog keeps its second: its tick comes,
    // and what it posts from the tick is handled, before the user chooses.
    WinStartTimer(hab, panel, 1, 1000);
    reaction() = [&](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (msg == WM_TIMER && h == panel) {
            WinPostMsg(panel, WM_USER + 7, MPVOID, MPVOID);
            return nullptr;
        }
        return kDefault;
    };
    bool ownerTookInput = true;
    driver.advance(1000ms)
        .then([&] { ownerTookInput = WinIsWindowEnabled(panel); })
        .pickFile("/opt/tools/backup.sh");
    FILEDLG fd = openRecord("Find StartUp Application", "C:", "*.*");
    const HWND made = WinFileDlg(HWND_DESKTOP, panel, &fd);

    EXPECT_NE(made, NULLHANDLE);
    EXPECT_FALSE(WinIsWindow(hab, made)) << "the dialog is gone once the call returns";
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
    EXPECT_EQ(fd.lSRC, FDS_SUCCESSFUL);
    EXPECT_STREQ(fd.szFullFile, "/opt/tools/backup.sh");
    EXPECT_EQ(messagesOf(panel), (std::vector<ULONG>{WM_INITDLG, WM_TIMER, WM_USER + 7}));
    EXPECT_FALSE(ownerTookInput) << "the owner is disabled while its file dialog is open";
    EXPECT_TRUE(WinIsWindowEnabled(panel));
    ASSERT_EQ(driver.fileDialogs().size(), 1u);
    const pm::testing::FileDialogRecord& shown = driver.fileDialogs()[0];
    EXPECT_EQ(shown.owner, panel);
    EXPECT_EQ(shown.title, "Find StartUp Application");
    EXPECT_FALSE(shown.save);
}

TEST_F(FileDialog, CancelLeavesTheNameAsItWas) {
    driver.cancelFileDialog();
    FILEDLG fd = openRecord("Find", "C:", "*.*");
    EXPECT_NE(WinFileDlg(HWND_DESKTOP, panel, &fd), NULLHANDLE);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
    EXPECT_STREQ(fd.szFullFile, "*.*");
}

TEST_F(FileDialog, APathLongerThanTheRecordHoldsIsNotCutButRefused) {
    const std::string longPath = "/" + std::string(CCHMAXPATH, 'a');
    driver.pickFile(longPath);
    FILEDLG fd = openRecord("Find", "C:", "*.*");
    EXPECT_NE(WinFileDlg(HWND_DESKTOP, panel, &fd), NULLHANDLE);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
    EXPECT_EQ(fd.lSRC, FDS_ERR_PATH_TOO_LONG);
    EXPECT_STREQ(fd.szFullFile, "*.*");

    // The longest path that fits, with its terminator, comes back whole.
    const std::string fits = "/" + std::string(CCHMAXPATH - 2, 'b');
    driver.pickFile(fits);
    fd = openRecord("Find", "C:", "*.*");
    WinFileDlg(HWND_DESKTOP, panel, &fd);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
    EXPECT_EQ(std::string(fd.szFullFile), fits);
}

TEST_F(FileDialog, NoDialogIsMadeForABadRecord) {
    FILEDLG fd = openRecord("Find", "C:", "*.*");
    fd.cbSize = sizeof(FILEDLG) - 1;
    EXPECT_EQ(WinFileDlg(HWND_DESKTOP, panel, &fd), NULLHANDLE);
    EXPECT_EQ(fd.lSRC, FDS_ERR_INVALID_SIZE);
    EXPECT_NE(fd.lReturn, static_cast<LONG>(DID_OK));
    EXPECT_EQ(WinFileDlg(HWND_DESKTOP, panel, nullptr), NULLHANDLE);

    EXPECT_TRUE(driver.fileDialogs().empty());
}

TEST_F(FileDialog, QuitWhileItIsOpenEndsItAndReachesThePanelOnce) {
    FILEDLG fd = openRecord("Find", "C:", "*.*");
    HWND made = NULLHANDLE;
    reaction() = [&](HWND h, ULONG msg, MPARAM, MPARAM) -> MRESULT {
        if (msg == WM_USER + 1 && h == panel) {
            made = WinFileDlg(HWND_DESKTOP, panel, &fd);
            return nullptr;
        }
        return kDefault;
    };
    driver.then([&] { WinPostMsg(panel, WM_QUIT, MPVOID, MPVOID); });
    WinPostMsg(panel, WM_USER + 1, MPVOID, MPVOID);
    WinProcessDlg(panel);
    EXPECT_NE(made, NULLHANDLE);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
    const auto msgs = messagesOf(panel);
    EXPECT_EQ(std::count(msgs.begin(), msgs.end(), WM_QUIT), 1);
    EXPECT_TRUE(WinIsWindowEnabled(panel));
}

TEST_F(FileDialog, TheInitialDriveAndNameBecomeFolderFilterAndName) {
    QTemporaryDir driveC;
    QTemporaryDir driveD;
    ASSERT_TRUE(driveC.isValid() && driveD.isValid());
    const std::string c = QDir(driveC.path()).canonicalPath().toStdString();
    const std::string d = QDir(driveD.path()).canonicalPath().toStdString();
    std::filesystem::create_directory(c + "/APPS");
    const std::string here = std::filesystem::current_path().string();

    struct Case {
        const char* what;
        std::optional<std::string> driveC;
        PCSZ drive;
        const char* file;
        std::string folder;
        std::string filter;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"drive C without a mapping is the root; *.* shows every file", std::nullopt, "C:", "*.*",
         "/", "*", ""},
        {"drive C through its variable", c, "C:", "*.*", c, "*", ""},
        {"a folder of the drive and a filter of its own", c, "C:", "\\APPS\\*.EXE", c + "/APPS",
         "*.EXE", ""},
        {"the name's own drive wins over the initial drive", c, "C:", "D:\\*.*", d, "*", ""},
        {"a drive with no mapping opens the current directory", c, "Q:", "*.*", here, "*", ""},
        {"a folder that is not there opens the current directory", c, "C:", "\\GONE\\*.*", here,
         "*", ""},
        {"a plain name is selected at first", c, "C:", "\\APPS\\TOOL.EXE", c + "/APPS", "*",
         "TOOL.EXE"},
        {"no drive: the current directory", c, nullptr, "*.*", here, "*", ""},
    };
    const EnvVar mapD("TAVREL_DRIVE_D", d);
    const EnvVar noQ("TAVREL_DRIVE_Q", std::nullopt);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        const EnvVar mapC("TAVREL_DRIVE_C", t.driveC);
        driver.cancelFileDialog();
        FILEDLG fd = openRecord("Find", t.drive, t.file);
        ASSERT_NE(WinFileDlg(HWND_DESKTOP, panel, &fd), NULLHANDLE);
        ASSERT_FALSE(driver.fileDialogs().empty());
        const pm::testing::FileDialogRecord& shown = driver.fileDialogs().back();
        EXPECT_EQ(shown.folder, t.folder);
        EXPECT_EQ(shown.filter, t.filter);
        EXPECT_EQ(shown.fileName, t.name);
    }
}

} // namespace
