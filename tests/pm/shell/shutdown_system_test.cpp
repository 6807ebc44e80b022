// WinShutdownSystem in tests only ever runs the command it is given; the
// variable is set in every case, so the machine cannot be powered off.
#include "session_fixture.h"

#include "pm/program.h"

namespace {

using namespace shelltest;

class ShutdownSystem : public SessionTest {};

TEST_F(ShutdownSystem, RunsTheCommandWordsWithoutAShellAndWaitsForIt) {
    const std::string out = path("out");
    const std::string recorder =
        writeScript("recorder", "sleep 0.2; printf '%s|' \"$@\" > '" + out + "'\n");
    ScopedEnv command("TAVREL_SHUTDOWN_COMMAND", "'" + recorder + "' \"now please\" $HOME ';'");
    EXPECT_EQ(WinShutdownSystem(hab_, hmq_), TRUE);
    // Written before the call returned: the command was waited for.
    EXPECT_EQ(readFile(out), "now please|$HOME|;|");
}

TEST_F(ShutdownSystem, ReportsACommandThatFailsOrCannotRun) {
    const std::string failing = writeScript("failing", "exit 3\n");
    for (const std::string& text :
         {failing, std::string("/nonexistent/poweroff"), std::string("'unbalanced"),
          std::string(""), std::string("   ")}) {
        ScopedEnv command("TAVREL_SHUTDOWN_COMMAND", text);
        EXPECT_EQ(WinShutdownSystem(hab_, hmq_), FALSE) << text;
    }
}

TEST_F(ShutdownSystem, APowerOffBeforeTheProgramNamedItsVariablesDoesNothing) {
    const std::string out = path("out");
    const std::string recorder = writeScript("recorder", "echo ran > '" + out + "'\n");
    ScopedEnv command("TAVREL_SHUTDOWN_COMMAND", recorder);
    const std::string name = pm::programName();
    pm::setProgramIdentity(name, "");
    const BOOL done = WinShutdownSystem(hab_, hmq_);
    pm::setProgramIdentity(name, "TAVREL_");
    EXPECT_EQ(done, FALSE);
    EXPECT_EQ(readFile(out), "") << "the command ran without a program identity";
    // Named again, the same call runs the command.
    EXPECT_EQ(WinShutdownSystem(hab_, hmq_), TRUE);
    EXPECT_EQ(readFile(out), "ran\n");
}

} // namespace
