// Drags between programs on the test's X server: another program that drags
// files as a file manager does (programs/file_drag_source.cpp), the real
// pointer held down and moved as a hand would, and the logs the programs
// write about what they got.
#pragma once

#include "e2e/xvfb_session.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// The other program, started: its process, and its window once shown.
struct DragSource {
    pid_t pid = -1;
    std::optional<std::string> window;
};

// Starts the drag source with its top left corner at (left, top), dragging
// `files` and noting what it hears in `log`.
inline DragSource startDragSource(XvfbSession& x, const std::string& dir, const std::string& log,
                                  int left, int top, const std::vector<std::string>& files) {
    std::vector<std::string> args = {log, std::to_string(left), std::to_string(top)};
    args.insert(args.end(), files.begin(), files.end());
    DragSource source;
    source.pid = x.start(binDir() + "/file_drag_source", args, dir);
    source.window = x.waitWindow("Drag source", std::chrono::seconds(20));
    return source;
}

inline void mouseTo(XvfbSession& x, int px, int py) {
    x.run("xdotool mousemove " + std::to_string(px) + " " + std::to_string(py));
}

// Presses the button at (x0, y0), moves in steps to (x1, y1) and lets go.
inline void dragWithThePointer(XvfbSession& x, int x0, int y0, int x1, int y1) {
    using namespace std::chrono_literals;
    x.pointerTo(x0, y0);
    x.run("xdotool mousedown 1");
    // A hand's pace, which the drag protocol between two programs needs: the
    // source begins its drag on the held press, each move is a message the
    // target answers before the next, and the last answer arrives before
    // the button is let go.
    std::this_thread::sleep_for(200ms);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        mouseTo(x, x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
        std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(200ms);
    x.run("xdotool mouseup 1");
}

inline void dragWithThePointer(XvfbSession& x, const Geometry& a, const Geometry& b) {
    dragWithThePointer(x, a.x + a.width / 2, a.y + a.height / 2, b.x + b.width / 2,
                       b.y + b.height / 2);
}

// The lines of a log once it holds one starting with `marker`, or what it
// holds when the time is up.
inline std::vector<std::string> linesOnce(const std::string& path, const std::string& marker,
                                          std::chrono::milliseconds limit) {
    using namespace std::chrono_literals;
    std::vector<std::string> lines;
    waitUntil(
        [&] {
            lines.clear();
            std::ifstream in(path);
            bool found = false;
            for (std::string l; std::getline(in, l);) {
                found = found || l.rfind(marker, 0) == 0;
                lines.push_back(l);
            }
            return found;
        },
        limit);
    return lines;
}

} // namespace e2e
