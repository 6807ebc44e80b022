// WinLoadFileIcon: a file's icon is its type's, so files of one type share
// one shared icon, a program file of any kind has the program icon, and a
// missing file has none.
#include "pm/testing/driver.h"
#include "pm/win.h"
#include "pm/wp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// The members shared by the tests are built in the order they are declared, so the driver exists
// before SetUp calls WinInitialize and goes last, after TearDown has ended the layer.
class FileIcon : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
    }
    // The queue belongs to the anchor block, so it goes first.
    void TearDown() override {
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    }
    // Writes a file into the test's directory and returns its path.
    std::string file(const char* name, const QByteArray& content, bool executable = false) {
        const QString path = QDir(dir.path()).filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // The owner's execute bit is added to the permissions the file was created with. It is
        // what the program test switches on and off.
        if (executable) {
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        return QFile::encodeName(path).toStdString();
    }

    pm::testing::Driver driver;
    QTemporaryDir dir;
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
};

TEST_F(FileIcon, FilesOfOneTypeShareOneIconAndOtherTypesHaveTheirOwn) {
    const HPOINTER notes = WinLoadFileIcon(file("notes.txt", "plain words\n").c_str(), FALSE);
    const HPOINTER todo = WinLoadFileIcon(file("todo.txt", "more words\n").c_str(), FALSE);
    const HPOINTER page =
        WinLoadFileIcon(file("page.html", "<!DOCTYPE html><html></html>\n").c_str(), FALSE);
    ASSERT_NE(notes, NULLHANDLE);
    // Icons are compared by handle: two text files with different names and contents must give the
    // very same handle, while the HTML page gives another.
    EXPECT_EQ(todo, notes);
    EXPECT_NE(page, notes);
}

TEST_F(FileIcon, ALauncherHasTheIconItNamesSharedOnlyWithLaunchersOfThatIcon) {
    // The launchers made here differ only in file name and Icon line, so a difference between
    // their handles can come from nothing but the icon named.
    auto launcher = [&](const char* name, const char* icon) {
        return WinLoadFileIcon(file(name, QByteArray("[Desktop Entry]\nType=Application\n"
                                                     "Exec=true\nIcon=") +
                                              icon + "\n")
                                   .c_str(),
                               FALSE);
    };
    const HPOINTER editor = launcher("editor.desktop", "accessories-text-editor");
    const HPOINTER editor2 = launcher("editor2.desktop", "accessories-text-editor");
    const HPOINTER terminal = launcher("term.desktop", "utilities-terminal");
    // With no Icon line the launcher must match neither of the named icons.
    const HPOINTER plain = WinLoadFileIcon(
        file("plain.desktop", "[Desktop Entry]\nType=Application\nExec=true\n").c_str(), FALSE);
    ASSERT_NE(editor, NULLHANDLE);
    EXPECT_EQ(editor2, editor);
    EXPECT_NE(terminal, editor);
    EXPECT_NE(plain, editor);
    EXPECT_NE(plain, terminal);
}

TEST_F(FileIcon, EveryProgramFileHasTheProgramIcon) {
    // The path is put together by hand because file() would create the file, and copy_file with
    // its default options fails when the target exists.
    const std::string elf = QFile::encodeName(QDir(dir.path()).filePath("tool")).toStdString();
    ASSERT_TRUE(std::filesystem::copy_file("/bin/true", elf));
    std::filesystem::permissions(elf, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    const HPOINTER native = WinLoadFileIcon(elf.c_str(), FALSE);
    const HPOINTER script = WinLoadFileIcon(file("backup.sh", "#!/bin/sh\n", true).c_str(), FALSE);
    // Both scripts hold the same text and end in .sh; this one lacks the execute bit, and so must
    // not get the program icon.
    const HPOINTER textScript =
        WinLoadFileIcon(file("notes.sh", "#!/bin/sh\n", false).c_str(), FALSE);
    ASSERT_NE(native, NULLHANDLE);
    EXPECT_EQ(script, native);
    EXPECT_NE(textScript, native) << "a script the user may not execute is not a program";
}

TEST_F(FileIcon, MissingFilesHaveNoneAndDrivePathsGoThroughTheDriveMap) {
    EXPECT_EQ(WinLoadFileIcon((dir.path().toStdString() + "/gone.txt").c_str(), FALSE), NULLHANDLE);
    EXPECT_EQ(WinLoadFileIcon("", FALSE), NULLHANDLE);
    EXPECT_EQ(WinLoadFileIcon(nullptr, FALSE), NULLHANDLE);

    // Loaded by its plain path, this handle is what the drive path has to give once T: maps to the
    // same folder.
    const HPOINTER host = WinLoadFileIcon(file("readme.txt", "hello\n").c_str(), FALSE);
    const QByteArray root = QFile::encodeName(dir.path());
    qputenv("TAVREL_DRIVE_T", root);
    EXPECT_EQ(WinLoadFileIcon("T:\\readme.txt", FALSE), host);
    EXPECT_EQ(WinLoadFileIcon("T:\\missing.txt", FALSE), NULLHANDLE);
    // The variable belongs to the whole process, so it is removed here. The same path that gave an
    // icon a moment ago must now give none, which a result remembered by drive path would break.
    qunsetenv("TAVREL_DRIVE_T");
    EXPECT_EQ(WinLoadFileIcon("T:\\readme.txt", FALSE), NULLHANDLE) << "T: maps nowhere now";
}

TEST_F(FileIcon, APrivateIconIsTheCallersOwnAndTheSharedOneOutlivesIt) {
    const std::string path = file("a.txt", "words\n");
    const HPOINTER shared = WinLoadFileIcon(path.c_str(), FALSE);
    // TRUE asks for a private icon: two such calls for one path give two handles, and neither is
    // the shared one.
    const HPOINTER mine = WinLoadFileIcon(path.c_str(), TRUE);
    const HPOINTER another = WinLoadFileIcon(path.c_str(), TRUE);
    EXPECT_NE(mine, shared);
    EXPECT_NE(mine, another);
    EXPECT_TRUE(WinDestroyPointer(mine));
    // Destroying the private icon must leave the shared one in place, so the next shared load
    // still returns the old handle.
    EXPECT_EQ(WinLoadFileIcon(path.c_str(), FALSE), shared);
    // A shared icon destroyed all the same is made anew, not handed out dead.
    EXPECT_TRUE(WinDestroyPointer(shared));
    // The new handle is not compared with the old one. That it is alive shows in the destroy call
    // below succeeding.
    const HPOINTER again = WinLoadFileIcon(path.c_str(), FALSE);
    EXPECT_NE(again, NULLHANDLE);
    EXPECT_TRUE(WinDestroyPointer(again)) << "a live icon, not the destroyed one's handle";
}

} // namespace
