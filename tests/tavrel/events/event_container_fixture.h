// A dialog with the event list's container 502, owned by a procedure that
// answers the container as the editor does, on the program's own resources
// and icons, with the event table starting empty in a directory of its own.
#pragma once

#include "common/icon_pointers.h"
#include "events/event_container.h"
#include "events/event_data.h"
#include "events/preferences.h"
#include "pm/container.h"
#include "pm/testing/container.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace editor_test {

inline constexpr ULONG kListDialog = 9500;
inline constexpr ULONG kReadOnlyListDialog = 9501;

struct EventSpec {
    const char* title;
    const char* path = "*";
    ULONG category = 1;
    USHORT itemStart = 906;
    USHORT disabled = 0;
};

class EventContainerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the events into slots 0, 1, ... as a load does, and sets TotalEvents.
    void Load(const std::vector<EventSpec>& events);
    // Opens the list dialog and fills its container.
    void OpenAndFill(ULONG dialog = kListDialog);
    std::vector<std::string> ShownTitles();
    PUSERRECORD Record(std::size_t n); // in list order
    std::string ExistingProgram() const { return program_; }

    pm::testing::Driver driver;
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND dlg = NULLHANDLE;
    HWND cnr = NULLHANDLE;

  private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
    std::string program_;
};

} // namespace editor_test
