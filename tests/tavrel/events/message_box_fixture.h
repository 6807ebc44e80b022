// A session of the layer with a test driver, for the paths that show a
// message box: the driver answers each box and records what it showed.
#pragma once

#include "event_state_fixture.h"

#include "pm/testing/driver.h"
#include "pm/win.h"

namespace events_test {

class WithMessageBoxes : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        owner_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Owner", 0, 0, 0, 200, 100, NULLHANDLE,
                                 HWND_TOP, 1, nullptr, nullptr);
        ASSERT_NE(owner_, NULLHANDLE);
    }
    void TearDown() override {
        WinDestroyWindow(owner_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
        InTempDir::TearDown();
    }

    // Every box of the event data code: an error with OK and the warning icon,
    // owned by the window the operation was given.
    void ExpectErrors(const std::vector<std::string>& texts) {
        std::vector<std::string> shown;
        for (const auto& box : driver_.messageBoxes()) {
            shown.push_back(box.text);
            EXPECT_EQ(box.caption, "ERROR");
            EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(box.owner, owner_);
            EXPECT_EQ(box.result, MBID_OK);
        }
        EXPECT_EQ(shown, texts);
        EXPECT_FALSE(driver_.starved());
        driver_.clearMessageBoxes();
    }

    pm::testing::Driver driver_; // made before the layer starts, so it runs on the test clock
    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND owner_ = NULLHANDLE;
};

} // namespace events_test
