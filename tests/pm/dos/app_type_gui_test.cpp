// Which needed libraries make an ELF program a PM program: the window-system
// libraries and toolkits do, their non-drawing neighbours do not.
#include "exe_builders.h"
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

namespace pm::dos::test {
namespace {

struct LibraryCase {
    const char* library;
    bool gui;
};

// GoogleTest finds this by argument lookup and shows the library name in its output instead of the
// raw bytes of the struct.
void PrintTo(const LibraryCase& c, std::ostream* os) {
    *os << c.library;
}

class GuiLibrary : public testing::TestWithParam<LibraryCase> {
  protected:
    TempDir dir;
};

TEST_P(GuiLibrary, DecidesBetweenPmAndTextProgram) {
    const LibraryCase& c = GetParam();
    // The library under test stands between two that open no window, so a reader that looks at
    // just the first or the last needed entry would fail.
    writeFile(dir / "prog", elfImage({.needed = {"libc.so.6", c.library, "libm.so.6"}}), 0755);
    ULONG flags = 0;
    ASSERT_EQ(DosQueryAppType((dir / "prog").c_str(), &flags), NO_ERROR);
    // FAPPTYP_32BIT is expected in both outcomes; the library decides the window part alone.
    EXPECT_EQ(flags, FAPPTYP_32BIT | (c.gui ? FAPPTYP_WINDOWAPI : FAPPTYP_WINDOWCOMPAT));
}

// A bare prefix match would not pass these rows: libxcb-shm counts but libxcbx does not, libQt6Gui
// counts but libQt6GuiTools does not. The directory in front is ignored, while the "lib" and the
// ".so" are both required.
INSTANTIATE_TEST_SUITE_P(
    Libraries, GuiLibrary,
    testing::Values(LibraryCase{"libX11.so.6", true}, LibraryCase{"libxcb.so.1", true},
                    LibraryCase{"libxcb-shm.so.0", true}, LibraryCase{"libXt.so.6", true},
                    LibraryCase{"libwayland-client.so.0", true}, LibraryCase{"libgtk-3.so.0", true},
                    LibraryCase{"libgtk-4.so.1", true}, LibraryCase{"libgtk-x11-2.0.so.0", true},
                    LibraryCase{"libQt6Gui.so.6", true}, LibraryCase{"libQt5Widgets.so.5", true},
                    LibraryCase{"libQtGui.so.4", true}, LibraryCase{"libSDL2-2.0.so.0", true},
                    LibraryCase{"libSDL-1.2.so.0", true}, LibraryCase{"libfltk.so.1.3", true},
                    LibraryCase{"/opt/x/lib/libX11.so.6", true},
                    // Near misses: same families, but nothing that opens a window.
                    LibraryCase{"libgdk_pixbuf-2.0.so.0", false},
                    LibraryCase{"libQt6Core.so.6", false}, LibraryCase{"libQt6DBus.so.6", false},
                    LibraryCase{"libQt6GuiTools.so.6", false},
                    LibraryCase{"libwayland-server.so.0", false},
                    LibraryCase{"libxcbx.so.1", false}, LibraryCase{"libGL.so.1", false},
                    LibraryCase{"libglib-2.0.so.0", false}, LibraryCase{"libX11", false},
                    LibraryCase{"X11.so.6", false}),
    [](const auto& row) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores here, and names must stay
        // distinct: "libX11.so.6" becomes "libX11_so_6". The cast matters because std::isalnum is
        // undefined for negative values.
        for (const char ch : std::string(row.param.library)) {
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

} // namespace
} // namespace pm::dos::test
