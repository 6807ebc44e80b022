// The whole life of a Tavrel process, from the command line to the hand-off
// to the shutdown process. `main` only forwards to it, so that tests can run
// a process's life in their own.
#pragma once

int TavrelMain(int argc, char* argv[]);
