#include "common/program_texts.h"

#include "common/app_globals.h"
#include "pm/win.h"

std::string ProgramText(ULONG Id) {
    CHAR Text[256];
    WinLoadString(hAB, NULLHANDLE, Id, sizeof Text, Text);
    return Text;
}
