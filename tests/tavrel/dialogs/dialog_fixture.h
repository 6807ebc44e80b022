// The property and preference dialogs on the layer, played by the test
// driver: each test starts from the state at program start, in an empty
// directory of its own (PREF.DAT lives in the current directory), with an
// owner window for the dialogs and a drive D that holds the dual-boot
// marker only when the test says so.
#pragma once

#include "common/app_globals.h"
#include "events/event_data.h"
#include "resources/resources.h"
#include "tavrel/engine/scoped_variable.h"

#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace dialogs_test {

using Bytes = std::vector<unsigned char>;

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEventState();
        previous_ = std::filesystem::current_path();
        std::string pattern = std::filesystem::temp_directory_path() / "tavrel-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "drive-d" / "OS2" / "SYSTEM");
        std::filesystem::current_path(dir_);
        driveD_.emplace("TAVREL_DRIVE_D", (dir_ / "drive-d").c_str());
        hAB = WinInitialize(0);
        hMQ = WinCreateMsgQueue(hAB, 0);
        driver.setScreenSize(1024, 768);
        owner = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Owner", WS_VISIBLE, 0, 0, 300, 200,
                                NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(owner, NULLHANDLE);
    }
    void TearDown() override {
        WinDestroyWindow(owner);
        WinDestroyMsgQueue(hMQ);
        WinTerminate(hAB);
        hAB = NULLHANDLE;
        hMQ = NULLHANDLE;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::current_path(previous_);
        driveD_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        ResetEventState();
    }

    // Dual boot is available exactly when the marker file is on the system
    // drive that OS2_SHELL names (drive D here).
    void SetDualBootAvailable(bool available) {
        const auto marker = dir_ / "drive-d" / "OS2" / "SYSTEM" / "BOOT.DOS";
        if (available) {
            std::ofstream{marker};
        } else {
            std::filesystem::remove(marker);
        }
    }

    ULONG Run(PFNWP proc, ULONG id) {
        return WinDlgBox(HWND_DESKTOP, owner, proc, NULLHANDLE, id, nullptr);
    }

    // The dialog the driver plays in; a test failure when another is on top.
    static HWND Dialog(ULONG id) {
        const HWND top = pm::testing::Driver::activeModal();
        EXPECT_EQ(WinQueryWindowUShort(top, QWS_ID), id) << "dialog " << id << " is not on top";
        return top;
    }
    static bool Checked(HWND dlg, ULONG id) {
        return SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
    }
    static bool Enabled(HWND dlg, ULONG id) {
        return WinIsWindowEnabled(WinWindowFromID(dlg, id)) != FALSE;
    }
    static std::string Text(HWND dlg, ULONG id) {
        char text[256] = {};
        WinQueryDlgItemText(dlg, id, sizeof text, text);
        return text;
    }
    static void ExpectCentred(HWND dlg) {
        SWP swp{};
        WinQueryWindowPos(dlg, &swp);
        EXPECT_EQ(swp.x, (1024 - swp.cx) / 2);
        EXPECT_EQ(swp.y, (768 - swp.cy) / 2);
    }
    static void Close() {
        WinPostMsg(pm::testing::Driver::activeModal(), WM_CLOSE, MPVOID, MPVOID);
    }

    static void WriteFile(const std::string& name, const Bytes& bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes ReadFile(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
    std::optional<ScopedVariable> driveD_;
    ScopedVariable shell_{"OS2_SHELL", "D:\\OS2\\CMD.EXE"};
    pm::testing::Driver driver;
    pm::ResourceModule module{tavrel::resources()};
    HWND owner = NULLHANDLE;

  private:
    std::filesystem::path previous_;
};

// Puts an event with this title straight into a slot, as a load would.
inline void Place(int slot, const char* title) {
    auto* event = new EVENTDATA{};
    std::strncpy(event->Description, title, sizeof event->Description - 1);
    delete EventData[slot];
    EventData[slot] = event;
}

} // namespace dialogs_test
