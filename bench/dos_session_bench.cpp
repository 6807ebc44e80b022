// A DOS event in a real DOSBox against the clock: from the DOS event's start
// to the start of the event that waits for it, with a DOS program that exits
// at once. Each round runs `tavrel -STARTUP` on the X server of $DISPLAY with
// two events: the DOS program, started through a wrapper of DOSBox that
// writes down when DOSBox starts and when it has ended, and engine_stamp,
// which writes down when it runs. The floor is DOSBox's own start and exit;
// the rest is the wait for the engine's next one-second tick.
#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr ULONG kDosWindow = 7;
constexpr ULONG kDesktop = 3;

// mov ax,4C00h / int 21h: ends at once.
const unsigned char kQuitProgram[] = {0xB8, 0x00, 0x4C, 0xCD, 0x21};

EVENTDATA Event(const char* title, const std::string& program, ULONG category) {
    EVENTDATA e{};
    std::strncpy(e.Description, title, sizeof e.Description - 1);
    std::strncpy(e.PathAndFile, program.c_str(), sizeof e.PathAndFile - 1);
    e.ProgCat = category;
    e.ItemStart = ITEMSTART_WAIT;
    e.StartDelay = STARTDELAY_FROM_END;
    return e;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t begin = 0;
    while (begin <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', begin), dirs.size());
        const std::string dir = dirs.substr(begin, end - begin);
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

// One STARTUP run; the three moments of the log by name, empty on failure.
std::map<std::string, double> OneRound(const std::string& tavrel, const std::string& stamp,
                                       const std::string& home) {
    char dirTemplate[] = "/tmp/tavrel-dos-bench-XXXXXX";
    if (::mkdtemp(dirTemplate) == nullptr) {
        return {};
    }
    const fs::path dir = dirTemplate;
    const std::string log = (dir / "stamps.log").string();
    std::ofstream(dir / "QUIT.COM", std::ios::binary)
        .write(reinterpret_cast<const char*>(kQuitProgram), sizeof kQuitProgram);
    // Named dosbox-... so that Tavrel gives it DOSBox's arguments.
    const fs::path wrapper = dir / "dosbox-stamped";
    std::ofstream(wrapper) << "#!/bin/sh\n'" << stamp << "' dos-start '" << log << "'\n"
                           << "dosbox \"$@\"\n'" << stamp << "' dos-end '" << log << "'\n";
    fs::permissions(wrapper, fs::perms::owner_all);

    // The stamp's log does not fit an event's 30 characters of parameters:
    // a script that knows it runs the stamp.
    const fs::path script = dir / "NEXT.EXE";
    std::ofstream(script) << "#!/bin/sh\nexec '" << stamp << "' next '" << log << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    const EVENTDATA next = Event("Next", script.string(), kDesktop);
    {
        std::ofstream out(dir / "STARTUP.DAT", std::ios::binary);
        for (const EVENTDATA& e : {Event("DOS", (dir / "QUIT.COM").string(), kDosWindow), next}) {
            BYTE record[EVENT_RECORD_SIZE];
            EncodeEventRecord(e, record, TitleBreaks::Translate);
            out.write(reinterpret_cast<const char*>(record), sizeof record);
        }
        const PREFERENCE prefs{FALSE, SDMETHOD_SHUTDOWN, FALSE, 1, 0};
        BYTE pref[PREF_RECORD_SIZE];
        EncodePrefRecord(prefs, pref);
        std::ofstream(dir / "PREF.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(pref), sizeof pref);
    }

    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(dir.c_str()) != 0) {
            ::_exit(127);
        }
        // DOSBox's output would mix with the table's rows.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::setenv("HOME", home.c_str(), 1); // no user configuration of DOSBox
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("TAVREL_DOS", wrapper.c_str(), 1);
        ::setenv("TAVREL_SHUTDOWN_COMMAND", "/bin/true", 1);
        ::execl(tavrel.c_str(), tavrel.c_str(), "-STARTUP", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::map<std::string, double> moments;
    // The last event may still be writing when the panel has closed.
    for (int tries = 0; tries < 100 && moments.size() < 3; ++tries) {
        moments.clear();
        std::ifstream in(log);
        std::string name;
        double time = 0;
        while (in >> name >> time) {
            moments[name] = time;
        }
        if (moments.size() < 3) {
            ::usleep(50000);
        }
    }
    fs::remove_all(dir);
    return moments;
}

} // namespace

int main(int argc, char* argv[]) {
    const fs::path self = fs::absolute(argv[0]);
    const std::string stamp = (self.parent_path() / "engine_stamp").string();
    const std::string tavrel = (self.parent_path().parent_path() / "bin" / "tavrel").string();
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (!OnPath("dosbox") || std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "dos_session_bench: needs dosbox on PATH and an X display\n");
        return 1;
    }
    // One private home for every round: DOSBox writes its configuration
    // there on its first start only, as on a user's machine.
    char homeTemplate[] = "/tmp/tavrel-dos-bench-home-XXXXXX";
    if (::mkdtemp(homeTemplate) == nullptr) {
        return 1;
    }
    std::vector<double> toNext;
    std::vector<double> dosbox;
    std::vector<double> tickWait;
    for (int r = 0; r < rounds; ++r) {
        const auto m = OneRound(tavrel, stamp, homeTemplate);
        if (m.size() < 3) {
            std::fprintf(stderr, "dos_session_bench: round %d did not finish\n", r);
            continue;
        }
        toNext.push_back(m.at("next") - m.at("dos-start"));
        dosbox.push_back(m.at("dos-end") - m.at("dos-start"));
        tickWait.push_back(m.at("next") - m.at("dos-end"));
    }
    std::printf("DOS event start to the waiting event's start, program exits at once, p50 (%zu "
                "runs)\t%.2f\ts\t-\n",
                toNext.size(), Median(toNext));
    std::printf("  of which DOSBox start to its exit (the floor), p50\t%.2f\ts\t-\n",
                Median(dosbox));
    std::printf("  of which DOSBox exit to the waiting event's start (<= 1 tick), p50\t%.2f\ts\t"
                "<= 1\n",
                Median(tickWait));
    fs::remove_all(homeTemplate);
    return toNext.empty() ? 1 : 0;
}
