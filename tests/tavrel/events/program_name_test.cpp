// The extension rule applied to a name alone.
#include "events/event_data.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidProgramName, ExtensionRule) {
    struct Case {
        const char* name;
        BOOL valid;
    };
    const Case cases[] = {
        {"SETUP.BAT", 1},
        {"setup.bat", 1},
        {"SETUP", 0},
        {"SETUP.BAT.OLD", 1}, // the second part counts, whatever follows
        {"PROG.EXE", 1},
        {"prog.Exe", 1},
        {"TOOL.COM", 1},
        {"RUN.CMD", 1},
        {"README.TXT", 0},
        {"PROG.EXEC", 0}, // compared whole
        {"PROG.EX", 0},
        {"C:\\TOOLS.OLD\\PROG.EXE", 0}, // the extension is "OLD\PROG"
        {"C:\\TOOLS\\PROG.EXE", 1},
        {".EXE", 0}, // a leading "." makes no part: one part only
        {".profile.exe", 1},
        {"PROG..EXE", 1}, // ".." inside makes no empty part
        {"PROG.", 0},
        {"...", 0},
        {"", 0},
        {"A.BAT ", 0},
        {"A.\xC9XE", 0}, // only ASCII letters fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidProgramName(c.name), c.valid) << '"' << c.name << '"';
    }
}

TEST(ValidProgramName, LeavesItsArgumentAlone) {
    char name[] = "A.B.C.EXE";
    ValidProgramName(name);
    EXPECT_STREQ(name, "A.B.C.EXE");
}

} // namespace
