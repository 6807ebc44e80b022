// Dialog 1200 on its own: what ends it, with which result, and the dual-boot
// button following the marker file on the drive that OS2_SHELL names.
#include "common/app_globals.h"
#include "engine/sdmethod_dialog.h"
#include "events/event_data.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"
#include "shell/app_state.h"
#include "tavrel/engine/scoped_variable.h"

#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the modal dialog for real, with its user played by a script. Each case sets up the drive
// and OS2_SHELL, queues a check of the freshly opened dialog and then its steps on the driver, and
// enters WinDlgBox, which returns once the dialog has ended. Queueing has to come first, because
// the test's own code does not get control back while the dialog is open. The result and the count
// of unused actions then tell what ended the dialog.
enum class Step { Close, Escape, ClickSystem, ClickDualBoot };

struct MethodCase {
    const char* name;
    const char* shell; // OS2_SHELL, nullptr: not set
    bool marker;       // BOOT.DOS on drive D
    std::vector<Step> steps;
    ULONG result;
    bool dualBootEnabled;
};

class SDMethodDialog : public ::testing::TestWithParam<MethodCase> {
  protected:
    void SetUp() override {
        ResetAppState();
        fs::remove_all(root_);
        fs::create_directories(root_ / "OS2" / "SYSTEM");
        hAB = WinInitialize(0);
        hMQ = WinCreateMsgQueue(hAB, 0);
        driver_.setScreenSize(1024, 768);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hMQ);
        WinTerminate(hAB);
        fs::remove_all(root_);
    }

    fs::path root_ = fs::temp_directory_path() / ("tavrel-sdmethod-" + std::to_string(::getpid()));
    // Must stay below root_: members are built in the order of declaration, and this one reads
    // root_ to make drive D a temporary folder.
    ScopedVariable driveD_{"TAVREL_DRIVE_D", root_.c_str()};
    pm::testing::Driver driver_;
    pm::ResourceModule module_{tavrel::resources()};
};

TEST_P(SDMethodDialog, EndsOnlyWithAChoiceOrAClose) {
    const MethodCase& c = GetParam();
    // A case with nullptr removes the variable, so a value from the surrounding environment cannot
    // decide the outcome.
    ScopedVariable shell("OS2_SHELL", c.shell);
    if (c.marker) {
        // The temporary stream creates an empty file and closes it at once; the marker works by
        // being there, not by its contents.
        std::ofstream(root_ / "OS2" / "SYSTEM" / "BOOT.DOS");
    }
    // Runs inside WinDlgBox, ahead of the steps queued below. A failed ASSERT leaves just this
    // lambda, so the steps still run and the dialog still ends.
    driver_.then([&] {
        const HWND dialog = pm::testing::Driver::activeModal();
        ASSERT_EQ(WinQueryWindowUShort(dialog, QWS_ID), DLG_SDMETHOD);
        EXPECT_EQ(WinIsWindowEnabled(WinWindowFromID(dialog, ID_SD_DUALBOOT)) != FALSE,
                  c.dualBootEnabled);
        EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(dialog, ID_SD_SYSTEM)));
        SWP swp{};
        WinQueryWindowPos(dialog, &swp);
        EXPECT_EQ(swp.x, (1024 - swp.cx) / 2);
        EXPECT_EQ(swp.y, (768 - swp.cy) / 2);
    });
    for (Step step : c.steps) {
        switch (step) {
        case Step::Close:
            driver_.then(
                [] { WinPostMsg(pm::testing::Driver::activeModal(), WM_CLOSE, MPVOID, MPVOID); });
            break;
        case Step::Escape:
            driver_.key(VK_ESC);
            break;
        case Step::ClickSystem:
            driver_.click(ID_SD_SYSTEM);
            break;
        case Step::ClickDualBoot:
            driver_.click(ID_SD_DUALBOOT);
            break;
        }
    }
    EXPECT_EQ(
        WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, SDMethodControl, NULLHANDLE, DLG_SDMETHOD, nullptr),
        c.result);
    // A result alone could mislead: if Escape closed the dialog, the click queued after it would
    // still be pending here.
    EXPECT_EQ(driver_.pendingActions(), 0u) << "the dialog ended before its last step";
}

constexpr const char* kDriveD = "D:\\OS2\\CMD.EXE";

// Without the marker, the click on the disabled button must do nothing, so that the next click
// ends the dialog with 1201. In the case with drive C the marker does exist, but on D, and the
// button stays disabled.
INSTANTIATE_TEST_SUITE_P(
    SDMethod, SDMethodDialog,
    ::testing::Values(
        MethodCase{"CloseGivesTwo", kDriveD, true, {Step::Close}, DID_CANCEL, true},
        MethodCase{
            "EscapeDoesNothing", kDriveD, true, {Step::Escape, Step::ClickSystem}, 1201, true},
        MethodCase{"DualBoot", kDriveD, true, {Step::ClickDualBoot}, 1202, true},
        MethodCase{"NoMarkerDisablesDualBoot",
                   kDriveD,
                   false,
                   {Step::ClickDualBoot, Step::ClickSystem},
                   1201,
                   false},
        MethodCase{"MarkerOnAnotherDrive", "C:\\OS2\\CMD.EXE", true, {Step::Close}, 2, false},
        MethodCase{"NoOS2Shell", nullptr, true, {Step::Close}, 2, false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
