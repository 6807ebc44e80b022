// List files and PREF.DAT as people keep them: behind symbolic links, with a
// FIFO, socket or device in their place, changed on disk by another program
// while an editor has them open, and beside the leftovers of killed saves.
#include "message_box_fixture.h"
#include "record_builder.h"

#include "events/preferences.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using events_test::ListBytes;
using events_test::Place;
using events_test::WalkOf;
using Bytes = std::vector<unsigned char>;

// The file of events that have a title and nothing else, as SetList makes them.
Bytes TitlesOnly(const std::vector<std::string>& titles) {
    // The zero delay and empty path match the zeroed events that Place makes, so these bytes can
    // be compared with a saved file directly.
    Bytes out;
    for (const std::string& t : titles) {
        const Bytes r = events_test::RecordBytes(t, 0, "");
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

class FileHazards : public events_test::WithMessageBoxes {
  protected:
    // The table is freed first because Place only replaces the slots it is given, and events from
    // an earlier load would stay in the higher ones. The count must follow, since a save writes no
    // more than TotalEvents records.
    void SetList(const std::vector<std::string>& titles) {
        FreeEventTable();
        for (std::size_t i = 0; i < titles.size(); ++i) {
            Place(static_cast<int>(i), titles[i].c_str());
        }
        TotalEvents = static_cast<SHORT>(titles.size());
    }
    // The names in a folder, sorted.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) {
            names.push_back(e.path().filename().string());
        }
        // A directory is listed in no particular order, so the names are sorted to compare them
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    const std::vector<std::string> newTitles_ = {"New one", "New two"};
};

// A save through a link writes the file the link names, in that file's
// folder, and leaves the link a link; the next load reads through it.
struct LinkCase {
    const char* name;
    // A relative target is resolved from the folder of the link and not from the current
    // directory: the link dotfiles/middle that names real.DAT leads to dotfiles/real.DAT.
    std::vector<std::pair<std::string, std::string>> links; // link -> what it names
    std::string target;                                     // the file finally named
    bool targetExists;
};

class SaveThroughLinks : public FileHazards, public ::testing::WithParamInterface<LinkCase> {};

// A save that simply renamed its new file onto STARTUP.DAT would replace the link and leave the
// target with the old list. The link, the target's bytes and a load through the link are therefore
// each checked.
TEST_P(SaveThroughLinks, WritesTheTargetAndKeepsTheLink) {
    const LinkCase& c = GetParam();
    fs::create_directory("dotfiles");
    if (c.targetExists) {
        WriteFile(c.target, ListBytes({"Old"}));
    }
    for (const auto& [link, to] : c.links) {
        // The word ABSOLUTE stands for the full path of the target. It is filled in here because
        // the temporary directory does not exist yet when the cases are listed.
        const std::string named = to == "ABSOLUTE" ? (dir_ / c.target).string() : to;
        fs::create_symlink(named, link);
    }
    EventMode = EVENTMODE_STARTUP;
    // The load comes first, so a difference between what was read through the link and what the
    // save finds would raise a question; the empty list of errors below shows that none comes.
    InitEventData(owner_);
    SetList(newTitles_);
    EXPECT_TRUE(SaveEvents(owner_, WalkOf(newTitles_)));
    ExpectErrors({});
    for (const auto& [link, to] : c.links) {
        EXPECT_TRUE(fs::is_symlink(link)) << link << " was replaced";
    }
    EXPECT_EQ(ReadFile(c.target), TitlesOnly(newTitles_));
    // Both folders are searched, the link's and the target's, since a temporary file could have
    // been made in either.
    for (const char* folder : {".", "dotfiles"}) {
        for (const std::string& name : Names(folder)) {
            EXPECT_EQ(name.find(".new-"), std::string::npos) << name << " left behind";
        }
    }
    InitEventData(owner_);
    ASSERT_EQ(TotalEvents, 2);
    EXPECT_STREQ(EventData[1]->Description, "New two");
}

// Chain goes through two links, and both must stay links. In Dangling the target does not exist,
// so the load finds no list and the save has to create the file in the folder the link points to.
INSTANTIATE_TEST_SUITE_P(
    FileHazards, SaveThroughLinks,
    ::testing::Values(
        LinkCase{
            "Relative", {{"STARTUP.DAT", "dotfiles/STARTUP.DAT"}}, "dotfiles/STARTUP.DAT", true},
        LinkCase{"Absolute", {{"STARTUP.DAT", "ABSOLUTE"}}, "dotfiles/STARTUP.DAT", true},
        LinkCase{"Chain",
                 {{"dotfiles/middle", "real.DAT"}, {"STARTUP.DAT", "dotfiles/middle"}},
                 "dotfiles/real.DAT",
                 true},
        LinkCase{
            "Dangling", {{"STARTUP.DAT", "dotfiles/STARTUP.DAT"}}, "dotfiles/STARTUP.DAT", false}),
    [](const auto& c) { return std::string(c.param.name); });

// The link dangles at first, so this save creates the target. All 16 bytes must arrive in
// dotfiles, and reading through the link must give the saved value back.
TEST_F(FileHazards, PrefDatThroughALink) {
    fs::create_directory("dotfiles");
    fs::create_symlink("dotfiles/PREF.DAT", "PREF.DAT");
    PrefData = {1, 1106, 1, 1, 1};
    SavePrefData(owner_);
    ExpectErrors({});
    EXPECT_TRUE(fs::is_symlink("PREF.DAT"));
    EXPECT_EQ(ReadFile("dotfiles/PREF.DAT").size(), 16u);
    EXPECT_EQ(ReadPrefData(owner_), TRUE);
    EXPECT_EQ(PrefData.SDMethod, 1106);
}

// Each link names the other, so there is no file at the end to write. The save must give up with a
// message and not fall back on replacing the first link with a regular file.
TEST_F(FileHazards, LinksInALoopAreNotReplaced) {
    fs::create_symlink("B.DAT", "STARTUP.DAT");
    fs::create_symlink("STARTUP.DAT", "B.DAT");
    EventMode = EVENTMODE_STARTUP;
    SetList(newTitles_);
    driver_.answerMessageBox(MBID_OK);
    EXPECT_FALSE(SaveEvents(owner_, WalkOf(newTitles_)));
    ExpectErrors({"Can't open file STARTUP.DAT."});
    EXPECT_TRUE(fs::is_symlink("STARTUP.DAT"));
    EXPECT_TRUE(fs::is_symlink("B.DAT"));
}

// Something that is not a regular file in a file's place is never read or
// written, and never waited on: a FIFO without a writer would hold the one
// thread in open() for good. Each is reported, and stays what it was.
enum class Node { Fifo, Socket, Device };

struct NodeCase {
    const char* name;
    Node node;
};

class NotARegularFile : public FileHazards, public ::testing::WithParamInterface<NodeCase> {
  protected:
    void Make(const std::string& path) {
        // A failed ASSERT leaves only this function and the test body goes on, but the failure is
        // still recorded.
        switch (GetParam().node) {
        case Node::Fifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            break;
        case Node::Socket: {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(fd, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The path is relative, which keeps it well inside the short sun_path field; the full
            // path of a temporary directory might not fit.
            std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
            ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            // Binding creates the socket's entry in the directory. The descriptor is kept so that
            // TearDown can close it.
            sockets_.push_back(fd);
            break;
        }
        case Node::Device:
            // Making a device node needs privileges, so a link to an existing device is used.
            // Reading /dev/zero never reaches an end, so a load that did not check the file's type
            // would never finish by end of file.
            fs::create_symlink("/dev/zero", path);
            break;
        }
    }
    void ExpectUnchanged(const std::string& path) {
        struct stat st {};
        // lstat looks at the entry itself and does not follow it, so the device case checks that
        // the link is still a link.
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        switch (GetParam().node) {
        case Node::Fifo:
            EXPECT_TRUE(S_ISFIFO(st.st_mode));
            break;
        case Node::Socket:
            EXPECT_TRUE(S_ISSOCK(st.st_mode));
            break;
        case Node::Device:
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            break;
        }
    }
    void TearDown() override {
        // The sockets are closed before the base class removes the directory; closing alone does
        // not delete their entries.
        for (int fd : sockets_) {
            close(fd);
        }
        FileHazards::TearDown();
    }
    std::vector<int> sockets_;
};

TEST_P(NotARegularFile, IsRefusedWithAMessage) {
    EventMode = EVENTMODE_SHUTDOWN;
    Make("SHUTDOWN.DAT");
    Make("PREF.DAT");
    // One answer for each of the four operations below: loading the list, reading the preferences,
    // saving the list and saving the preferences.
    for (int box = 0; box < 4; ++box) {
        driver_.answerMessageBox(MBID_OK);
    }
    EXPECT_EQ(InitEventData(owner_), FALSE);
    EXPECT_EQ(TotalEvents, 0);
    EXPECT_EQ(ReadPrefData(owner_), FALSE);
    SetList(newTitles_);
    EXPECT_FALSE(SaveEvents(owner_, WalkOf(newTitles_)));
    SavePrefData(owner_);
    // The message is the same for reading and saving, and its order follows the calls. Both saves
    // are refused before anything is replaced.
    ExpectErrors({"SHUTDOWN.DAT is not a regular file.", "PREF.DAT is not a regular file.",
                  "SHUTDOWN.DAT is not a regular file.", "PREF.DAT is not a regular file."});
    ExpectUnchanged("SHUTDOWN.DAT");
    ExpectUnchanged("PREF.DAT");
    // Just the two nodes remain, so the refused saves left no temporary file either.
    EXPECT_EQ(Names("."), (std::vector<std::string>{"PREF.DAT", "SHUTDOWN.DAT"}));
}

INSTANTIATE_TEST_SUITE_P(FileHazards, NotARegularFile,
                         ::testing::Values(NodeCase{"Fifo", Node::Fifo},
                                           NodeCase{"Socket", Node::Socket},
                                           NodeCase{"Device", Node::Device}),
                         [](const auto& c) { return std::string(c.param.name); });

// Another program changes the file between the load and the save: the save
// asks first. No keeps the other program's file; Yes writes over it.
enum class Change { None, OtherBytesSameTime, Touched, Removed, Created };

struct ChangeCase {
    const char* name;
    Change change;
    bool pref; // PREF.DAT rather than the list file
};

class ChangedOnDisk : public FileHazards, public ::testing::WithParamInterface<ChangeCase> {
  protected:
    // The helpers from here on switch between the list file and PREF.DAT, so one test body covers
    // both kinds of file.
    std::string File() const { return GetParam().pref ? "PREF.DAT" : "STARTUP.DAT"; }
    Bytes Initial() const {
        return GetParam().pref ? Bytes{1, 0, 0, 0, 0x52, 4, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}
                               : ListBytes({"A", "B", "C"});
    }
    // These have the same length as the initial bytes: the list holds the same records in another
    // order, and the preferences differ in two bytes. The size alone cannot reveal the change.
    Bytes Others() const {
        return GetParam().pref ? Bytes{0, 0, 0, 0, 0x51, 4, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}
                               : ListBytes({"A", "C", "B"});
    }
    void Load() {
        if (GetParam().pref) {
            ReadPrefData(owner_);
        } else {
            EventMode = EVENTMODE_STARTUP;
            InitEventData(owner_);
        }
    }
    // What the other program does.
    void Apply() {
        const std::string file = File();
        struct stat before {};
        // For Created there is no file yet, so the call fails and the structure stays zero; that
        // case does not use it.
        stat(file.c_str(), &before);
        switch (GetParam().change) {
        case Change::None:
            break;
        case Change::OtherBytesSameTime: {
            // Same size and the same time stamp: only the content tells.
            WriteFile(file, Others());
            // Writing has moved the modification time, so both old times are put back.
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
            break;
        }
        case Change::Touched: {
            timespec times[2] = {before.st_atim, before.st_mtim};
            // Only the modification time moves, by five seconds, and the bytes stay the same. The
            // save must ask here as well, so a new time alone counts as a change.
            times[1].tv_sec += 5;
            ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
            break;
        }
        case Change::Removed:
            fs::remove(file);
            break;
        case Change::Created:
            WriteFile(file, Others());
            break;
        }
    }
    // The new contents are set up again on each call, so the test can save several times and
    // expect the same bytes from every save that goes through.
    BOOL Save() {
        if (GetParam().pref) {
            PrefData = {0, 1105, 0, 0, 1};
            return SavePrefData(owner_);
        }
        SetList(newTitles_);
        return SaveEvents(owner_, WalkOf(newTitles_));
    }
    Bytes Ours() const {
        // The preference bytes follow from the values in Save: 1105 is 0x0451 and is stored as 51
        // 04 from byte 4, and the final 1 is the two-byte value at byte 14.
        return GetParam().pref ? Bytes{0, 0, 0, 0, 0x51, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}
                               : TitlesOnly(newTitles_);
    }
    // There must be exactly one question, with the file's name in it. The record of boxes is
    // cleared afterwards, so the next call counts only the boxes of the next save.
    void ExpectQuestion() {
        ASSERT_EQ(driver_.messageBoxes().size(), 1u);
        const auto& box = driver_.messageBoxes()[0];
        EXPECT_EQ(box.text, File() + " was changed by another program.\nOverwrite it?");
        EXPECT_EQ(box.caption, "ATTENTION");
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_EQ(box.owner, owner_);
        driver_.clearMessageBoxes();
    }
};

TEST_P(ChangedOnDisk, AskedFirstAndNoKeepsTheirFile) {
    const Change change = GetParam().change;
    // In the Created case the load finds nothing, and the change is that a file has since
    // appeared.
    if (change != Change::Created) {
        WriteFile(File(), Initial());
    }
    Load();
    Apply();
    // The state after the other program's change is kept for comparison. After Removed there is no
    // file, and answering No must not create one.
    const bool exists = Exists(File());
    const Bytes theirs = exists ? ReadFile(File()) : Bytes{};
    // The control case: with no change on disk the save goes through without asking.
    if (change == Change::None) {
        EXPECT_TRUE(Save());
        ExpectErrors({});
        EXPECT_EQ(ReadFile(File()), Ours());
        return;
    }
    driver_.answerMessageBox(MBID_NO);
    EXPECT_FALSE(Save());
    ExpectQuestion();
    EXPECT_EQ(Exists(File()), exists);
    if (exists) {
        EXPECT_EQ(ReadFile(File()), theirs);
    }
    // Answering No does not accept the other program's file as the known state, so the next save
    // asks again. Only the Yes lets it write.
    driver_.answerMessageBox(MBID_YES);
    EXPECT_TRUE(Save());
    ExpectQuestion();
    EXPECT_EQ(ReadFile(File()), Ours());
    // Once written, the file is ours again: a second save asks nothing.
    EXPECT_TRUE(Save());
    ExpectErrors({});
}

INSTANTIATE_TEST_SUITE_P(
    FileHazards, ChangedOnDisk,
    ::testing::Values(ChangeCase{"ListUnchanged", Change::None, false},
                      ChangeCase{"ListOtherBytes", Change::OtherBytesSameTime, false},
                      ChangeCase{"ListTouched", Change::Touched, false},
                      ChangeCase{"ListRemoved", Change::Removed, false},
                      ChangeCase{"ListCreated", Change::Created, false},
                      ChangeCase{"PrefUnchanged", Change::None, true},
                      ChangeCase{"PrefOtherBytes", Change::OtherBytesSameTime, true},
                      ChangeCase{"PrefRemoved", Change::Removed, true},
                      ChangeCase{"PrefCreated", Change::Created, true}),
    [](const auto& c) { return std::string(c.param.name); });

// The leftovers of saves killed before their rename are removed by the next
// save; a leftover whose writer still runs, and any other name, are not.
TEST_F(FileHazards, ASaveRemovesStaleTemporaryFilesOfDeadWriters) {
    // The child ends at once and is waited for, which yields a process number that no longer
    // belongs to a running process. Without the wait it would remain as a zombie, and its number
    // would still count as in use. _exit keeps the child from running the test program's own exit
    // handlers.
    const pid_t dead = fork();
    if (dead == 0) {
        _exit(0);
    }
    ASSERT_GT(dead, 0);
    waitpid(dead, nullptr, 0);
    // A temporary name is a dot, the file's name, ".new-", the writer's process number, a dash and
    // a further number. The process number lets a later save tell whether the writer is still
    // running.
    const std::string deadName = ".STARTUP.DAT.new-" + std::to_string(dead) + "-7";
    // The parent of the test process serves as a writer that is still alive, so its file may be a
    // save in progress and must stay.
    const std::string liveName = ".STARTUP.DAT.new-" + std::to_string(getppid()) + "-0";
    // The first name has no process number where one belongs, so it is not taken for a leftover.
    // The second has a dead writer but belongs to PREF.DAT, and a save of the list must leave it
    // for the preferences' own save.
    const std::string others[] = {".STARTUP.DAT.new-x-1",
                                  ".PREF.DAT.new-" + std::to_string(dead) + "-1"};
    WriteFile(deadName, Bytes(300, 1));
    WriteFile(liveName, Bytes(3, 1));
    for (const auto& name : others) {
        WriteFile(name, Bytes(3, 1));
    }
    EventMode = EVENTMODE_STARTUP;
    SetList(newTitles_);
    EXPECT_TRUE(SaveEvents(owner_, WalkOf(newTitles_)));
    EXPECT_FALSE(Exists(deadName));
    EXPECT_TRUE(Exists(liveName));
    for (const auto& name : others) {
        EXPECT_TRUE(Exists(name)) << name;
    }
    // PREF.DAT's save clears its own kind.
    SavePrefData(owner_);
    EXPECT_FALSE(Exists(others[1]));
    ExpectErrors({});
}

} // namespace
