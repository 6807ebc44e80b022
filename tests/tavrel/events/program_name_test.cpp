// The extension rule applied to a name alone: one of the four program
// extensions, or none at all (the programs of this system carry none).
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
        {"SETUP", 1},         // no extension: a program of this system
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
        {".EXE", 1}, // a leading "." makes no part: one part, no extension
        {".profile.exe", 1},
        {"PROG..EXE", 1}, // ".." inside makes no empty part
        {"PROG.", 1},
        {"...", 0}, // no part at all: no name
        {"", 0},
        {"A.BAT ", 0},
        {"A.\xC9XE", 0}, // only ASCII letters fold
        {"/usr/bin/firefox", 1},
        {"backup.sh", 0}, // only a look at the file can tell it is a program
        {"notes.txt", 0},
        {"/home/me/.local/bin/tool", 0}, // the extension is "local/bin/tool"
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
