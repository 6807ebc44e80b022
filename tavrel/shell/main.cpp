// Tavrel: runs the STARTUP or SHUTDOWN list of programs, or edits them.
#include "pm/display.h"
#include "resources/resources.h"
#include "shell/run_mode.h"

int main(int argc, char* argv[]) {
    pm::useQtDisplay();
    const pm::ResourceModule resources(tavrel::resources());
    return TavrelMain(argc, argv);
}
