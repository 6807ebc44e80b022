// Program files dragged from another program onto the real list editor, on a
// real X server with the real pointer: one becomes an event titled "Program"
// whose title is open for editing at once; two at a time are refused.
#include "e2e/dialog_places.h"
#include "e2e/file_drag.h"
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "resources/tavrel_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

class EditorFileDrop : public e2e::TavrelTest {
  protected:
    void OpenEditor() {
        std::ofstream(dir / "STARTUP.DAT", std::ios::binary); // an empty list
        editor = openStartupEditor();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(x.waitSettled(*editor, 20s)) << "the editor did not settle";
        window = x.geometry(*editor).value_or(e2e::Geometry{});
        ASSERT_GT(window.width, 0);
        places.emplace(DLG_EDIT, window);
        list = places->control(ID_EVENT_CONTAINER);
        list.x -= window.x;
        list.y -= window.y;
        emptyList = x.pixels(*editor, list);
    }
    // Drags the files from the other program to the middle of the list;
    // what the other program heard: the answers while it dragged over the
    // list, and the end.
    std::vector<std::string> DropOnTheList(const std::vector<std::string>& files) {
        const std::string log = (dir / "source.log").string();
        const auto source = e2e::startDragSource(x, dir.string(), log, 780, 10, files).window;
        EXPECT_TRUE(source) << "the drag source did not appear";
        const auto from = source ? x.geometry(*source) : std::nullopt;
        if (!from) {
            return {};
        }
        e2e::dragWithThePointer(x, from->x + from->width / 2, from->y + from->height / 2,
                                places->middleX(ID_EVENT_CONTAINER),
                                places->middleY(ID_EVENT_CONTAINER));
        return e2e::linesOnce(log, "dragged", 10s);
    }
    std::string ProgramFile(const std::string& name) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << "#!/bin/sh\n";
        return path;
    }

    std::optional<std::string> editor;
    e2e::Geometry window;
    std::optional<e2e::DialogPlaces> places;
    e2e::Geometry list; // inside the editor's window
    std::string emptyList;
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
    ASSERT_TRUE(x.waitRedrawn(*editor, list, emptyList, 20s)) << "the list shows no new event";
    x.key(*editor, "BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace E d i t "
                   "o r Return");
    x.key(*editor, "alt+v");
    EXPECT_TRUE(x.waitGone(*editor, 20s)) << "Save did not close the editor";
    const auto saved = e2e::readList(dir / "STARTUP.DAT");
    ASSERT_TRUE(saved && saved->size() == 1u) << "not one event";
    EXPECT_STREQ(saved->front().Description, "Editor");
    EXPECT_EQ(std::string(saved->front().PathAndFile), program);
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
    EXPECT_TRUE(e2e::readBytes(dir / "STARTUP.DAT").empty()) << "nothing is added";
}

} // namespace
