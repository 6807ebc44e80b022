// The list editor opened as the main panel opens it, on the program's own
// resources, in a directory of its own, played by the test driver: list
// files written byte by byte beforehand, and what the editor shows, keeps in
// its table and writes read back afterwards.
#pragma once

#include "editor/edit_dialog.h"
#include "events/event_container.h"
#include "events/event_data.h"
#include "pm/container.h"
#include "pm/testing/container.h"
#include "pm/testing/driver.h"
#include "pm/win.h"
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace editor_test {

using Bytes = std::vector<unsigned char>;

// One 308-byte record whose bytes tell it apart from every other: its title,
// a path, a delay and the enabled flag; the rest zero.
Bytes EventRecordBytes(const std::string& title, const std::string& path = "/no/such/program",
                       unsigned delay = 0, unsigned short disabled = 0);

class EditDialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes STARTUP.DAT (mode 2) or SHUTDOWN.DAT (mode 1) with these records.
    void WriteRecords(USHORT mode, const std::vector<Bytes>& records);
    void WriteList(USHORT mode, const std::vector<std::string>& titles);
    // Opens the editor on the list of `mode` with the main panel's call and
    // runs it to its end, the driver playing the script queued before.
    ULONG RunEditor(USHORT mode);

    // While the editor is open: the editor, its list, the titles it shows in
    // list order, the n-th record, the selected record's title.
    static HWND Editor();
    static HWND List();
    static std::vector<std::string> Shown();
    static PUSERRECORD Record(std::size_t n);
    static std::string Selected();
    // Makes the n-th record the selected and cursored one.
    static void Select(std::size_t n);

    // Points of the list in its own coordinates: in the lower half of the
    // n-th record (a drop there follows it) and in its upper half (a drop
    // there goes ahead of it).
    static POINTL LowerHalf(std::size_t n);
    static POINTL UpperHalf(std::size_t n);
    // Posts the press and move of the mouse that start a drag on the n-th
    // record; the drag runs once the queue is pumped.
    static void BeginDragOn(std::size_t n);

    // From now on, DM_ENDCONVERSATION reaching the open editor is heard:
    // (item id, result) in order, in ConversationEnds().
    static void HearConversationEnds();
    static std::vector<std::pair<ULONG, ULONG>>& ConversationEnds();

    // A file of the directory, whole, and the titles of a list file in order.
    static Bytes ReadFile(const std::string& name);
    static std::vector<std::string> FileTitles(const std::string& name);
    // The texts of the message boxes shown so far, and forgets them.
    std::vector<std::string> TakeMessages();

    pm::testing::Driver driver;
    std::filesystem::path dir;

  private:
    std::filesystem::path previous_;
};

} // namespace editor_test
