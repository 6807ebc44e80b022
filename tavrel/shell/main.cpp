// Tavrel: runs the STARTUP or SHUTDOWN list of programs, or edits them.
#include "shell/run_mode.h"

int main(int argc, char* argv[]) {
    return TavrelMain(argc, argv);
}
