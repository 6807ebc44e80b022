// Leaving the editor: Save, the window's Close (which saves), Exit with its
// question, and a Save that cannot write its file, after which the editor
// stays open with the list as it was so that nothing is lost.
#include "edit_dialog_fixture.h"

#include "resources/tavrel_ids.h"

#include <csignal>
#include <linux/capability.h>
#include <optional>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace editor_test {
namespace {

constexpr PCSZ ExitQuestion =
    "Are You Sure You Want To Exit?\nIf Changes have been made,\nthey will be lost!";

// Root writes into read-only folders; while one of these exists, this
// process does not (its file permission overrides are set aside, and given
// back at the end).
class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        changed_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverride() {
        if (changed_) {
            syscall(SYS_capset, &header_, saved_);
        }
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// While one exists, no file of this process grows beyond `bytes`; a write
// beyond fails instead of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

class Leaving : public EditDialogTest {
  protected:
    void SetUp() override {
        EditDialogTest::SetUp();
        WriteList(EVENTMODE_STARTUP, {"A", "B", "C"});
        loaded_ = ReadFile("STARTUP.DAT");
    }
    std::size_t FilesInFolder() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) {
            ++n;
        }
        return n;
    }
    Bytes loaded_;
};

TEST_F(Leaving, ClosingTheWindowSavesWithoutAQuestion) {
    driver.altChar('r').then([] {
        WinPostMsg(Editor(), WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, 0));
    });
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(CurEventData.Description[0], '\0');
}

TEST_F(Leaving, ExitAnsweredNoKeepsTheEditorAndYesWritesNothing) {
    driver.altChar('r').altChar('x').answerMessageBox(MBID_NO).then([this] {
        ASSERT_EQ(driver.messageBoxes().size(), 1u);
        const auto& box = driver.messageBoxes()[0];
        EXPECT_EQ(box.text, ExitQuestion);
        EXPECT_EQ(box.caption, "ATTENTION");
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_EQ(box.owner, Editor());
        ASSERT_NE(Editor(), NULLHANDLE) << "No closed the editor";
        EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(TotalEvents, 2);
    });
    driver.altChar('X').answerMessageBox(MBID_YES);
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_EXIT));
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(driver.messageBoxes().size(), 2u);
    EXPECT_EQ(ReadFile("STARTUP.DAT"), loaded_);
    EXPECT_EQ(CurEventData.Description[0], '\0');
}

TEST_F(Leaving, ASaveIntoAReadOnlyFolderKeepsTheEditorOpenUntilItCanSave) {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec);
    WithoutPermissionOverride asAnyUser;
    driver.altChar('r').altChar('v').answerMessageBox(MBID_OK).then([this] {
        EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Can't open file STARTUP.DAT."}));
        ASSERT_NE(Editor(), NULLHANDLE) << "the editor closed and the changes are lost";
        EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(TotalEvents, 2);
        EXPECT_EQ(ReadFile("STARTUP.DAT"), loaded_);
        // The user mends the folder and saves again.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"B", "C"}));
}

TEST_F(Leaving, AWriteCutShortLeavesTheOldFileAndTheEditorOpen) {
    std::optional<FileSizeLimit> limit;
    // A fourth event makes the new file 1232 bytes; writes stop at 1000.
    driver.altChar('p').altChar('y').type("D").key(VK_NEWLINE);
    driver.then([&] { limit.emplace(1000); }).altChar('v').answerMessageBox(MBID_OK).then([&] {
        limit.reset();
        EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Can't write data to STARTUP.DAT."}));
        ASSERT_NE(Editor(), NULLHANDLE) << "the editor closed and the changes are lost";
        EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "D", "B", "C"}));
        EXPECT_EQ(TotalEvents, 4);
        EXPECT_EQ(ReadFile("STARTUP.DAT"), loaded_) << "the old file was changed";
        EXPECT_EQ(FilesInFolder(), 1u) << "a cut new file was left behind";
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "D", "B", "C"}));
}

TEST_F(Leaving, SaveEndsAnOpenTitleEditAndWaitsUntilTheTitleIsUnique) {
    // A copy of A, its title still A and still being edited.
    driver.altChar('p').altChar('y').altChar('v').answerMessageBox(MBID_OK).then([this] {
        EXPECT_EQ(TakeMessages(),
                  (std::vector<std::string>{"The Decription specified is already being used."}));
        ASSERT_NE(Editor(), NULLHANDLE) << "a list with two events titled A was saved";
        EXPECT_EQ(ReadFile("STARTUP.DAT"), loaded_);
    });
    // Typed, not yet ended: Save keeps what was typed.
    driver.type("Z").altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "Z", "B", "C"}));
}

// Every event removed, and the folder cannot be written: the emptied list is
// reported like any other failed save, and the editor stays open, since the
// old list would otherwise still run at the next login.
TEST_F(Leaving, AnEmptiedListThatCannotBeSavedIsReportedAndTheEditorStays) {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec);
    WithoutPermissionOverride asAnyUser;
    for (int i = 0; i < 3; ++i) {
        driver.then([] { Select(0); }).altChar('r');
    }
    driver.then([] { EXPECT_TRUE(Shown().empty()); });
    driver.altChar('v').answerMessageBox(MBID_OK).then([this] {
        EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Can't open file STARTUP.DAT."}));
        ASSERT_NE(Editor(), NULLHANDLE) << "the editor closed as if the list were saved";
        EXPECT_EQ(ReadFile("STARTUP.DAT"), loaded_);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(ReadFile("STARTUP.DAT").empty());
}

// A second editor saved the list while this one was open: Save asks before
// undoing that. No keeps this editor open with its changes; Yes saves them.
TEST_F(Leaving, ASaveOverAnotherEditorsSaveAsksFirst) {
    driver.altChar('r').then([this] {
        // The other editor removed C and saved.
        WriteList(EVENTMODE_STARTUP, {"A", "B"});
    });
    driver.altChar('v').answerMessageBox(MBID_NO).then([this] {
        ASSERT_EQ(driver.messageBoxes().size(), 1u);
        const auto& box = driver.messageBoxes()[0];
        EXPECT_EQ(box.text, "STARTUP.DAT was changed by another program.\nOverwrite it?");
        EXPECT_EQ(box.caption, "ATTENTION");
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_EQ(box.owner, Editor());
        TakeMessages();
        ASSERT_NE(Editor(), NULLHANDLE) << "No closed the editor";
        EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "C"}));
        EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"A", "B"}));
    });
    driver.altChar('v').answerMessageBox(MBID_YES);
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{
                                  "STARTUP.DAT was changed by another program.\nOverwrite it?"}));
    EXPECT_EQ(FileTitles("STARTUP.DAT"), (std::vector<std::string>{"B", "C"}));
}

// A list file that holds one title twice: the editor says once which titles
// it numbered, shows them so, and saves them so.
TEST_F(Leaving, SharedTitlesAreNumberedSaidOnceAndSaved) {
    WriteList(EVENTMODE_STARTUP, {"Same", "Other", "Same", "Same"});
    driver.answerMessageBox(MBID_OK).then([this] {
        ASSERT_EQ(driver.messageBoxes().size(), 1u);
        const auto& box = driver.messageBoxes()[0];
        EXPECT_EQ(box.text, "Events with the same title were renamed:\nSame:2\nSame:3");
        EXPECT_EQ(box.caption, "ATTENTION");
        EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
        TakeMessages();
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Same", "Other", "Same:2", "Same:3"}));
    });
    driver.altChar('v');
    EXPECT_EQ(RunEditor(EVENTMODE_STARTUP), static_cast<ULONG>(IDM_SAVE));
    EXPECT_FALSE(driver.starved());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(FileTitles("STARTUP.DAT"),
              (std::vector<std::string>{"Same", "Other", "Same:2", "Same:3"}));
}

} // namespace
} // namespace editor_test
