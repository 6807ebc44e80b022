// A save killed at any moment leaves the previous file whole: the list file
// holds either the old list or the new one, byte for byte, never a mixture.
//
// Each scenario runs in a death-test child of its own ("threadsafe" style
// re-executes the test binary), so the forks below happen in a
// single-threaded process. Findings are printed and end in exit code 1.
#include "event_state_fixture.h"

#include "pm/dos.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using events_test::InTempDir;
using events_test::Place;
using events_test::WalkOf;

class SaveKill : public InTempDir {
  protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        InTempDir::SetUp();
    }
    // Ends a death-test child; it cleans up its own directory first, since
    // TearDown does not run there.
    [[noreturn]] void Finish(int code) {
        TearDown();
        std::exit(code);
    }
};

const std::vector<std::string> kOld = {"Old one", "Old two"};
const std::vector<std::string> kNew = {"New one", "New two", "New three", "New four"};

void SaveList(const std::vector<std::string>& titles) {
    FreeEventTable();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        PEVENTDATA e = Place(static_cast<int>(i), titles[i].c_str());
        std::snprintf(e->PathAndFile, sizeof e->PathAndFile, "C:\\BIN\\P%zu.EXE", i);
    }
    TotalEvents = static_cast<SHORT>(titles.size());
    SaveEvents(HWND_DESKTOP, WalkOf(titles));
}

std::vector<unsigned char> Content(const std::vector<std::string>& titles) {
    SaveList(titles);
    std::ifstream in("STARTUP.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> Current() {
    std::ifstream in("STARTUP.DAT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int killStep = 0;
void KillAtStep(int step) {
    if (step == killStep) {
        std::raise(SIGKILL);
    }
}

// Kills the writer at each step a replace reaches, in turn.
int KillAtEveryStep() {
    EventMode = EVENTMODE_STARTUP;
    auto newBytes = Content(kNew);
    auto oldBytes = Content(kOld);
    for (int step = 1; step <= 4; ++step) {
        pid_t child = fork();
        if (child == 0) {
            killStep = step;
            pm::dos::setReplaceStepHook(KillAtStep);
            SaveList(kNew);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::fprintf(stderr, "step %d: writer was not killed\n", step);
            return 1;
        }
        // Up to the rename the old file is in place; after it, the new one.
        const auto& expected = step < 4 ? oldBytes : newBytes;
        if (Current() != expected) {
            std::fprintf(stderr, "step %d: file holds %zu unexpected bytes\n", step,
                         Current().size());
            return 1;
        }
        InitEventData(HWND_DESKTOP);
        if (TotalEvents != static_cast<SHORT>(step < 4 ? kOld.size() : kNew.size())) {
            std::fprintf(stderr, "step %d: loaded %d events\n", step, TotalEvents);
            return 1;
        }
        SaveList(kOld);
    }
    return 0;
}

// The names in the current folder other than the list file: what killed
// saves left behind.
int Leftovers() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        n += e.path().filename() != "STARTUP.DAT" ? 1 : 0;
    }
    return n;
}

// Kills a writer that saves the two lists in turn, at random moments. After
// each kill the file holds one list whole, and the next save (of the list
// found, as an editor opened then would) leaves no leftover beside it.
int KillAtRandomMoments(int rounds) {
    EventMode = EVENTMODE_STARTUP;
    auto newBytes = Content(kNew);
    auto oldBytes = Content(kOld);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int sawOld = 0, sawNew = 0, roundsWithLeftovers = 0;
    for (int round = 0; round < rounds; ++round) {
        pid_t child = fork();
        if (child == 0) {
            for (bool next = true;; next = !next) {
                SaveList(next ? kNew : kOld);
            }
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        auto now = Current();
        if (now == oldBytes) {
            ++sawOld;
        } else if (now == newBytes) {
            ++sawNew;
        } else {
            std::fprintf(stderr, "round %d: file holds %zu bytes of neither list\n", round,
                         now.size());
            return 1;
        }
        roundsWithLeftovers += Leftovers() > 0 ? 1 : 0;
        InitEventData(HWND_DESKTOP);
        SaveList(now == oldBytes ? kOld : kNew);
        if (Current() != now || Leftovers() != 0) {
            std::fprintf(stderr, "round %d: %d leftovers after the next save\n", round,
                         Leftovers());
            return 1;
        }
    }
    // The figures, for a person who asks for them (TAVREL_SAVE_KILL_FIGURES
    // names a file); the death test keeps its child's output to itself.
    for (std::FILE* out : {stderr, std::getenv("TAVREL_SAVE_KILL_FIGURES")
                                       ? std::fopen(std::getenv("TAVREL_SAVE_KILL_FIGURES"), "w")
                                       : nullptr}) {
        if (out != nullptr) {
            std::fprintf(out,
                         "rounds %d: old %d, new %d, rounds with leftovers before the next save "
                         "%d, after it 0\n",
                         rounds, sawOld, sawNew, roundsWithLeftovers);
            if (out != stderr) {
                std::fclose(out);
            }
        }
    }
    return 0;
}

TEST_F(SaveKill, AtEveryStepOfTheReplace) {
    EXPECT_EXIT(Finish(KillAtEveryStep()), ::testing::ExitedWithCode(0), "");
}

TEST_F(SaveKill, AtRandomMoments) {
    EXPECT_EXIT(Finish(KillAtRandomMoments(200)), ::testing::ExitedWithCode(0), "old");
}

} // namespace
