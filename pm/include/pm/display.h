// The display a program's windows appear on. A program with windows calls
// pm::useQtDisplay() in main, before WinInitialize, and links the pm library;
// without it the layer runs with no display: windows exist and take messages,
// but nothing is shown and no input arrives but a test driver's.
#pragma once

namespace pm {

void useQtDisplay();

} // namespace pm
