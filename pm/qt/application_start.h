// The Qt application of a program with windows, made once, at the first
// window system call.
#pragma once

namespace pm::qt {

// Makes the QApplication. When no display can be opened, Qt would abort the
// process with its own advice on platform plugins; instead the program names
// the display it could not open on stderr and ends with exit status 1.
void startApplication(int& argc, char** argv);

} // namespace pm::qt
