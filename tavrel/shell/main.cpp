// Tavrel: runs the STARTUP or SHUTDOWN list of programs, or edits them.
#include "pm/display.h"
#include "pm/program.h"
#include "resources/resources.h"
#include "shell/run_mode.h"

int main(int argc, char* argv[]) {
    // The layer reads TAVREL_DRIVE_C, TAVREL_TERMINAL, TAVREL_SHUTDOWN_COMMAND ...
    pm::setProgramIdentity("tavrel", "TAVREL_");
    pm::useQtDisplay();
    const pm::ResourceModule resources(tavrel::resources());
    return TavrelMain(argc, argv);
}
