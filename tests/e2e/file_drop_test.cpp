// Drag and drop between programs on a real X server: files dragged from
// another program over the desktop's drag protocol, with the real pointer
// held down, reach a list of the layer's own as a drop of one item per file;
// and a drag begun on that list offers the other program nothing.
#include "e2e/tavrel_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

class FileDrop : public e2e::TavrelTest {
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
        std::vector<std::string> args = {sourceLog, "700", "40"};
        args.insert(args.end(), files.begin(), files.end());
        x.start(e2e::binDir() + "/file_drag_source", args, dir.string());
        source = x.waitWindow("Drag source", 20s);
        ASSERT_TRUE(source) << "the drag source did not appear";
        from = x.geometry(*source).value_or(e2e::Geometry{});
        ASSERT_GT(from.width, 0);
    }
    // Presses the button in the middle of `a`, moves in steps to the middle
    // of `b` as a hand would, and lets go there.
    void dragWithThePointer(const e2e::Geometry& a, const e2e::Geometry& b) {
        const int x0 = a.x + a.width / 2, y0 = a.y + a.height / 2;
        const int x1 = b.x + b.width / 2, y1 = b.y + b.height / 2;
        x.run("xdotool mousemove --sync " + std::to_string(x0) + " " + std::to_string(y0));
        x.run("xdotool mousedown 1");
        std::this_thread::sleep_for(200ms);
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i) {
            x.run("xdotool mousemove " + std::to_string(x0 + (x1 - x0) * i / kSteps) + " " +
                  std::to_string(y0 + (y1 - y0) * i / kSteps));
            std::this_thread::sleep_for(60ms);
        }
        std::this_thread::sleep_for(200ms);
        x.run("xdotool mouseup 1");
    }
    // The lines of a log once it holds one starting with `marker`, or what
    // it holds when the time is up.
    static std::vector<std::string> linesOnce(const std::string& path, const std::string& marker,
                                              std::chrono::milliseconds limit) {
        std::vector<std::string> lines;
        for (auto waited = 0ms; waited <= limit; waited += 100ms) {
            lines.clear();
            std::ifstream in(path);
            bool found = false;
            for (std::string l; std::getline(in, l);) {
                found = found || l.rfind(marker, 0) == 0;
                lines.push_back(l);
            }
            if (found) {
                break;
            }
            std::this_thread::sleep_for(100ms);
        }
        return lines;
    }
    std::string makeFile(const std::string& name) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << "#!/bin/sh\n";
        return path;
    }

    std::string probeLog, sourceLog;
    std::optional<std::string> probe, source;
    e2e::Geometry list, from;
};

TEST_F(FileDrop, FilesDraggedFromAnotherProgramArriveAsOneItemEach) {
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
        dragWithThePointer(from, list);
        EXPECT_EQ(linesOnce(probeLog, "drop", 10s), c.expected);
        // The other program hears that its files were taken, as a copy.
        const auto said = linesOnce(sourceLog, "dragged", 10s);
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), "dragged copy");
        x.run("xdotool windowkill " + *source);
        x.waitGone(*source, 10s);
        std::filesystem::remove(sourceLog);
    }
}

TEST_F(FileDrop, ADragBegunOnTheListOffersAnotherProgramNothing) {
    startSource({makeFile("EDIT.EXE")});
    ASSERT_FALSE(HasFatalFailure());
    dragWithThePointer(list, from);
    EXPECT_EQ(linesOnce(probeLog, "dragged", 10s),
              (std::vector<std::string>{"dragged taken=none"}));
    // The other program takes drops: had anything been offered, it would say so.
    std::this_thread::sleep_for(500ms);
    std::ifstream in(sourceLog);
    std::stringstream heard;
    heard << in.rdbuf();
    EXPECT_EQ(heard.str(), "");
}

} // namespace
