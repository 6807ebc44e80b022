// Program files dragged from another program onto the real list editor, on a
// real X server with the real pointer: one becomes an event titled "Program"
// whose title is open for editing at once; two at a time are refused.
#include "e2e/file_drag.h"
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text field of a saved record, up to its terminator.
std::string Field(const Bytes& record, std::size_t offset, std::size_t size) {
    std::string s(record.begin() + static_cast<std::ptrdiff_t>(offset),
                  record.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return s.substr(0, s.find('\0'));
}

class EditorFileDrop : public e2e::TavrelTest {
  protected:
    void OpenEditor() {
        std::ofstream(dir / "STARTUP.DAT", std::ios::binary); // an empty list
        editor = openStartupEditor();
        ASSERT_TRUE(editor);
        std::this_thread::sleep_for(500ms); // drawn
        window = x.geometry(*editor).value_or(e2e::Geometry{});
        ASSERT_GT(window.width, 0);
    }
    // Drags the files from the other program to the middle of the list (8,
    // 7; 285 x 108 of the dialog's 356 x 131 units); what the other program
    // heard: the answers while it dragged over the list, and the end.
    std::vector<std::string> DropOnTheList(const std::vector<std::string>& files) {
        const std::string log = (dir / "source.log").string();
        const auto source = e2e::startDragSource(x, dir.string(), log, 780, 10, files).window;
        EXPECT_TRUE(source) << "the drag source did not appear";
        const auto from = source ? x.geometry(*source) : std::nullopt;
        if (!from) {
            return {};
        }
        const int toX = window.x + static_cast<int>(150.5 * window.width / 356.0);
        const int toY = window.y + static_cast<int>((131.0 - 61.0) * window.height / 131.0);
        e2e::dragWithThePointer(x, from->x + from->width / 2, from->y + from->height / 2, toX, toY);
        return e2e::linesOnce(log, "dragged", 10s);
    }
    std::string ProgramFile(const std::string& name) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << "#!/bin/sh\n";
        return path;
    }

    std::optional<std::string> editor;
    e2e::Geometry window;
};

TEST_F(EditorFileDrop, AProgramFileBecomesAnEventWhoseTitleIsOpenForEditing) {
    const std::string program = ProgramFile("EDIT.EXE");
    OpenEditor();
    ASSERT_FALSE(HasFatalFailure());
    const auto heard = DropOnTheList({program});
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "dragged copy");
    EXPECT_NE(std::find(heard.begin(), heard.end(), "answer copy"), heard.end())
        << "the list did not accept the file while it was dragged over it";
    // The title editor is open on "Program": what is typed now renames it.
    std::this_thread::sleep_for(300ms);
    x.key(*editor, "BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace E d i t "
                   "o r Return");
    x.key(*editor, "alt+v");
    EXPECT_TRUE(x.waitGone(*editor, 20s)) << "Save did not close the editor";
    const Bytes saved = ReadAll(dir / "STARTUP.DAT");
    ASSERT_EQ(saved.size(), 308u) << "not one event";
    EXPECT_EQ(Field(saved, 104, 50), "Editor");
    EXPECT_EQ(Field(saved, 0, 100), program);
}

TEST_F(EditorFileDrop, TwoProgramFilesAtOnceAreRefused) {
    const std::vector<std::string> files = {ProgramFile("EDIT.EXE"), ProgramFile("MAIL.EXE")};
    OpenEditor();
    ASSERT_FALSE(HasFatalFailure());
    const auto heard = DropOnTheList(files);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "dragged none");
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "answer copy"), heard.end())
        << "refused only at the drop, not while dragged over the list";
    x.key(*editor, "alt+v");
    EXPECT_TRUE(x.waitGone(*editor, 20s)) << "Save did not close the editor";
    EXPECT_TRUE(ReadAll(dir / "STARTUP.DAT").empty()) << "nothing is added";
}

} // namespace
