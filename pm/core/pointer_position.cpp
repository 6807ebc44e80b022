// Where the pointer is: the display's answer, or the test driver's.
#include "core/state.h"
#include "pm/win.h"

using namespace pm::core;

BOOL WinQueryPointerPos(HWND, PPOINTL pptl) {
    LayerState& s = state();
    if (!pptl || !s.initialized) {
        return FALSE;
    }
    std::optional<POINTL> at = s.pointerOverride;
    if (!at && s.backend) {
        at = s.backend->pointerPosition();
    }
    *pptl = at.value_or(POINTL{0, 0});
    return at ? TRUE : FALSE;
}
