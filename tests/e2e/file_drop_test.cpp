// Drag and drop between programs on a real X server: files dragged from
// another program over the desktop's drag protocol, with the real pointer
// held down, reach a list of the layer's own as a drop of one item per file;
// and a drag begun on that list offers the other program nothing.
#include "e2e/file_drag.h"
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

class DropFromAnotherProgram : public e2e::TavrelTest {
  protected:
    void SetUp() override {
        TavrelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        probeLog = (dir / "probe.log").string();
        sourceLog = (dir / "source.log").string();
        x.start(e2e::binDir() + "/drop_probe", {probeLog}, dir.string());
        probe = x.waitWindow("Drop probe", 20s);
        ASSERT_TRUE(probe) << "the probe's dialog did not appear";
        list = x.geometry(*probe).value_or(e2e::Geometry{});
        ASSERT_GT(list.width, 0);
    }
    // Starts the other program, dragging `files`, in the top right corner.
    void startSource(const std::vector<std::string>& files) {
        source = e2e::startDragSource(x, dir.string(), sourceLog, 700, 40, files);
        ASSERT_TRUE(source.window) << "the drag source did not appear";
        from = x.geometry(*source.window).value_or(e2e::Geometry{});
        ASSERT_GT(from.width, 0);
    }
    std::string makeFile(const std::string& name) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << "#!/bin/sh\n";
        return path;
    }

    std::string probeLog, sourceLog;
    std::optional<std::string> probe;
    e2e::DragSource source;
    e2e::Geometry list, from;
};

TEST_F(DropFromAnotherProgram, FilesArriveAsOneItemEach) {
    const std::string folder = dir.string() + "/";
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"EDIT.EXE"},
         {"drop cditem=1 source=none",
          "item 0 0 DRT_UNKNOWN <DRM_OS2FILE,DRF_UNKNOWN> " + folder + " EDIT.EXE"}},
        {{"start.cmd", "backup tool.sh"},
         {"drop cditem=2 source=none",
          "item 0 0 DRT_UNKNOWN <DRM_OS2FILE,DRF_UNKNOWN> " + folder + " start.cmd",
          "item 0 0 DRT_UNKNOWN <DRM_OS2FILE,DRF_UNKNOWN> " + folder + " backup tool.sh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.front());
        std::filesystem::remove(probeLog);
        std::vector<std::string> paths;
        for (const std::string& n : c.names) {
            paths.push_back(makeFile(n));
        }
        startSource(paths);
        if (HasFatalFailure()) {
            return;
        }
        e2e::dragWithThePointer(x, from, list);
        EXPECT_EQ(e2e::linesOnce(probeLog, "drop", 10s), c.expected);
        // The other program hears that its files were taken, as a copy.
        const auto said = e2e::linesOnce(sourceLog, "dragged", 10s);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), "dragged copy");
        ASSERT_TRUE(x.stop(source.pid, 10s)) << "the drag source did not end";
        std::filesystem::remove(sourceLog);
    }
}

TEST_F(DropFromAnotherProgram, ADragBegunOnTheListOffersItNothing) {
    startSource({makeFile("EDIT.EXE")});
    ASSERT_FALSE(HasFatalFailure());
    e2e::dragWithThePointer(x, list, from);
    EXPECT_EQ(e2e::linesOnce(probeLog, "dragged", 10s),
              (std::vector<std::string>{"dragged taken=none"}));
    // The other program takes drops: had anything been offered, it would say
    // so. Nothing can be waited for when nothing must happen: the pause is
    // the time an offer would have had to arrive.
    std::this_thread::sleep_for(500ms);
    std::ifstream in(sourceLog);
    std::stringstream heard;
    heard << in.rdbuf();
    EXPECT_EQ(heard.str(), "");
}

} // namespace
