// The dual-boot program's one step against a stand-in logind on a private
// bus; TAVREL_REBOOT_COMMAND stands in for the restart.
#include "dual_boot_request.h"

#include "support/private_logind.h"

#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::LogindSetup;
using testsupport::PrivateLogind;
using Calls = std::vector<std::string>;

class DualBootRequest : public ::testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
        ::setenv("TAVREL_REBOOT_COMMAND", "/bin/true", 1);
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", testsupport::noBusAddress().c_str(), 1);
    }
    void Use(const PrivateLogind& logind, const char* rebootCommand) {
        ASSERT_FALSE(logind.address().empty()) << logind.why();
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", logind.address().c_str(), 1);
        ::setenv("TAVREL_REBOOT_COMMAND", rebootCommand, 1);
    }
    static LogindSetup Windows(bool refuseSetEntry = false) {
        LogindSetup setup;
        setup.entries = Calls{"arch.conf", "auto-windows"};
        setup.refuseSetEntry = refuseSetEntry;
        return setup;
    }
    std::string BoxText() const {
        return driver_.messageBoxes().empty() ? std::string() : driver_.messageBoxes()[0].text;
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    pm::testing::Driver driver_;
};

TEST_F(DualBootRequest, TakenRequestShowsNothing) {
    PrivateLogind logind(Windows());
    Use(logind, "/bin/true");
    EXPECT_EQ(RequestDualBoot("auto-windows"), TRUE);
    EXPECT_TRUE(driver_.messageBoxes().empty());
    EXPECT_EQ(logind.calls(), Calls{"SetRebootToBootLoaderEntry 'auto-windows' held=0"});
}

// A refusal at either step is shown in the dual boot's error box with the
// reason, and ends the program's request.
struct RefusalCase {
    const char* name;
    bool refuseSetEntry;
    const char* rebootCommand;
    const char* reason; // a part of the box's text after its first line
};

class Refusal : public DualBootRequest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsTheErrorBoxWithTheReason) {
    const RefusalCase& c = GetParam();
    PrivateLogind logind(Windows(c.refuseSetEntry));
    Use(logind, c.rebootCommand);
    driver_.answerMessageBox(MBID_OK);
    EXPECT_EQ(RequestDualBoot("auto-windows"), FALSE);
    ASSERT_EQ(driver_.messageBoxes().size(), 1u);
    const auto& box = driver_.messageBoxes()[0];
    EXPECT_EQ(box.caption, "ATTENTION");
    EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box.text.rfind("Error Starting Dual Boot\n", 0), 0u) << box.text;
    EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
}

INSTANTIATE_TEST_SUITE_P(DualBootRequest, Refusal,
                         ::testing::Values(RefusalCase{"RestartRefused", false, "/bin/false",
                                                       "TAVREL_REBOOT_COMMAND failed"},
                                           RefusalCase{"EntryRefused", true, "/bin/true",
                                                       "Access denied by the stand-in"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(DualBootRequest, NoEntryIsNoRequest) {
    PrivateLogind logind(Windows());
    Use(logind, "/bin/true");
    driver_.answerMessageBox(MBID_OK);
    EXPECT_EQ(RequestDualBoot(""), FALSE);
    EXPECT_EQ(BoxText(), "Error Starting Dual Boot\nNo boot loader entry was named.");
    EXPECT_EQ(logind.calls(), Calls{});
}

} // namespace
