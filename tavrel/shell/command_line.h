// The options a person types in a shell to learn about the program, and the
// ones that only work on files: they are answered before any window system
// call, so they work without a display.
#pragma once

// When argv asks for --help, --version or --restore-autostart, does it and
// stores the exit status in *status: TRUE then, and the process ends.
bool AnswerWithoutDisplay(int argc, char* argv[], int* status);
