// A STARTUP run whose first event is a DOS program in a real DOSBox, and
// whose second event waits for it. The DOS program is a few bytes of 8086
// code written here: it writes its command tail to TAIL.TXT in its current
// directory and exits. The second event is a script that logs its start.
#include "e2e/list_files.h"
#include "e2e/tavrel_test.h"
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr ULONG kDosWindow = 7;
constexpr ULONG kDesktop = 3;

// org 100h
//   mov ah,3Ch / xor cx,cx / mov dx,name / int 21h   create TAIL.TXT
//   jc done
//   mov bx,ax / mov ah,40h / mov cl,[80h]            write the tail's
//   mov dx,81h / int 21h                              length of bytes from 81h
//   mov ah,3Eh / int 21h                              close
// done: mov ax,4C00h / int 21h                        exit
// name: db 'TAIL.TXT',0
const unsigned char kTailProgram[] = {
    0xB4, 0x3C, 0x31, 0xC9, 0xBA, 0x21, 0x01, 0xCD, 0x21, 0x72, 0x11, 0x89, 0xC3, 0xB4,
    0x40, 0x8A, 0x0E, 0x80, 0x00, 0xBA, 0x81, 0x00, 0xCD, 0x21, 0xB4, 0x3E, 0xCD, 0x21,
    0xB8, 0x00, 0x4C, 0xCD, 0x21, 'T',  'A',  'I',  'L',  '.',  'T',  'X',  'T',  0x00};

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

double modifiedAt(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        return 0;
    }
    return static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DosCase {
    const char* name;
    const char* program; // in the program folder
};

class DosSession : public e2e::TavrelTest, public ::testing::WithParamInterface<DosCase> {
  protected:
    void SetUp() override {
        TavrelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        if (!onPath("dosbox")) {
            GTEST_SKIP() << "DOSBox is needed for DOS sessions (scripts/install-deps.sh)";
        }
        // Folders with blanks, and a working directory apart from the
        // program's folder.
        programs = dir / "my programs";
        work = dir / "work dir";
        fs::create_directories(programs);
        fs::create_directories(work);
        std::ofstream(programs / "ARGS.COM", std::ios::binary)
            .write(reinterpret_cast<const char*>(kTailProgram), sizeof kTailProgram);
        // The program's folder is drive C: of the session.
        std::ofstream(programs / "RUN.BAT", std::ios::binary) << "@C:\\ARGS.COM %1 %2\r\n";
        log = dir / "after.log";
        const fs::path after = dir / "AFTER.EXE";
        std::ofstream(after) << "#!/bin/sh\ndate +%s.%N >>'" << log.string() << "'\n";
        fs::permissions(after, fs::perms::owner_all);
    }

    static EVENTDATA Event(const char* title, const fs::path& program, ULONG category) {
        EVENTDATA e{};
        std::strncpy(e.Description, title, sizeof e.Description - 1);
        std::strncpy(e.PathAndFile, program.c_str(), sizeof e.PathAndFile - 1);
        e.ProgCat = category;
        e.ItemStart = ITEMSTART_WAIT; // each waits for the previous program's end
        e.StartDelay = STARTDELAY_FROM_END;
        return e;
    }

    void WriteRun(const EVENTDATA& dos) const {
        e2e::writeList(dir / "STARTUP.DAT", {dos, Event("After", dir / "AFTER.EXE", kDesktop)});
        // The panel closes after the run.
        e2e::writePrefs(dir / "PREF.DAT", PREFERENCE{FALSE, SDMETHOD_SHUTDOWN, FALSE, 1, 0});
    }

    // The start time the second event logged; 0 when it did not start.
    double AfterStart() const {
        double time = 0;
        // The shell makes the file before date has written to it.
        e2e::waitUntil([&] { return static_cast<bool>(std::ifstream(log) >> time); }, 30s);
        return time;
    }

    fs::path programs;
    fs::path work;
    fs::path log;
};

TEST_P(DosSession, ProgramGetsItsParametersInItsWorkingDirectoryAndItsEndStartsTheNext) {
    EVENTDATA dos = Event("DOS program", programs / GetParam().program, kDosWindow);
    std::strcpy(dos.Parms, "hello world");
    std::strcpy(dos.WorkDir, work.c_str());
    WriteRun(dos);

    // A private HOME keeps a user's DOSBox configuration out of the run.
    const pid_t tavrel = startTavrel({"-STARTUP"}, {{"TAVREL_DOS", "dosbox"},
                                                    {"TAVREL_WINOS2", "/bin/false"},
                                                    {"HOME", dir.string()},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    {"SHELL", "/bin/sh"}});
    EXPECT_EQ(x.waitExit(tavrel, 90s), std::optional<int>(0));
    const double afterStart = AfterStart();
    ASSERT_NE(afterStart, 0) << "the event that waits for the DOS program never started";

    // DOS hands a program its tail with the blank that separated it from
    // the program's name.
    EXPECT_EQ(readAll(work / "TAIL.TXT"), " hello world");
    EXPECT_FALSE(fs::exists(programs / "TAIL.TXT")) << "the program ran in its own folder";
    // The program ends right after writing the file; the next tick after
    // DOSBox has closed starts the following event.
    const double dosEnd = modifiedAt(work / "TAIL.TXT");
    EXPECT_GT(afterStart, dosEnd);
    EXPECT_LE(afterStart - dosEnd, 2.0) << "more than two ticks after the DOS program ended";
}

std::string caseName(const ::testing::TestParamInfo<DosCase>& c) {
    return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(Programs, DosSession,
                         ::testing::Values(DosCase{"ComProgram", "ARGS.COM"},
                                           DosCase{"BatchFileCallingIt", "RUN.BAT"}),
                         caseName);

} // namespace
