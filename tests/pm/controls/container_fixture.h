// A dialog holding one container, its owner's record of the notifications
// it got, and a record type of two fields after the header: a title pointer
// shown in a text column and an icon shown in an icon column.
#pragma once

#include "pm/container.h"
#include "pm/resources.h"
#include "pm/testing/container.h"
#include "pm/testing/driver.h"
#include "pm/win.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cnrtest {

inline constexpr ULONG kDialog = 40;
inline constexpr ULONG kReadOnlyDialog = 41;
inline constexpr ULONG kCnr = 502;

struct ITEM {
    RECORDCORE core;
    PSZ Title;
    HPOINTER Mark;
};
using PITEM = ITEM*;
inline constexpr ULONG kItemExtra = sizeof(ITEM) - sizeof(RECORDCORE);

struct Notice {
    USHORT code;
    PRECORDCORE record;
    ULONG detail;     // fKey of CN_ENTER, the mask of CN_EMPHASIS, cbText of the edit notices
    std::string text; // the record's text at an edit notice
};

inline std::vector<Notice>& notices() {
    static std::vector<Notice> n;
    return n;
}

// What the owner answers CN_REALLOCPSZ, and the room it reports (0: as asked).
inline ULONG& reallocAnswer() {
    static ULONG a = TRUE;
    return a;
}
inline ULONG& reallocRoom() {
    static ULONG r = 0;
    return r;
}
inline ULONG& beginEditRoom() {
    static ULONG r = 0;
    return r;
}
// What the owner answers CN_DRAGAFTER.
inline MRESULT& dragAnswer() {
    static MRESULT a = nullptr;
    return a;
}
inline std::function<void(USHORT, PVOID)>& onNotice() {
    static std::function<void(USHORT, PVOID)> f;
    return f;
}

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

const pm::ResourceSet& resources();

class ContainerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the test dialog (modeless) and gives `cnr` its container.
    void open(ULONG dialog = kDialog);
    // Sets details view with headings and the icon size.
    void setInfo(LONG icon = 32);
    // Two columns: "Mark" (icon, read-only, centred) and "Title" (text).
    void addColumns();
    // Allocates, fills and inserts `titles.size()` records at the end.
    std::vector<PITEM> addItems(const std::vector<std::string>& titles);
    PITEM allocItem(const char* title);
    ULONG insertAfter(PITEM item, PRECORDCORE after);
    LONG remove(PITEM item, USHORT flags);
    std::vector<PITEM> walk(); // CMA_FIRST then CMA_NEXT, in item order
    PFIELDINFO column(std::size_t n);
    void pump();
    std::vector<USHORT> codes() const;

    pm::testing::Driver driver;
    pm::ResourceModule module{resources()};
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND dlg = NULLHANDLE;
    HWND cnr = NULLHANDLE;
    // Text memory of the records: each title lives in a buffer of 50 bytes.
    std::vector<std::vector<char>> texts;
    HPOINTER mark = 0x1234;
};

} // namespace cnrtest
