// The table of built-in window classes; a new control adds its line here.
#include "controls/procs.h"
#include "core/state.h"
#include "pm/win.h"

namespace pm::core {

void registerBuiltinClasses() {
    auto& classes = state().classes;
    classes[WC_FRAME] = pm::controls::frameProc;
    classes[WC_STATIC] = pm::controls::staticProc;
    classes[WC_BUTTON] = pm::controls::buttonProc;
    classes[WC_CONTAINER] = pm::controls::containerProc;
    classes[WC_ENTRYFIELD] = pm::controls::entryFieldProc;
    classes[WC_MLE] = pm::controls::mleProc;
    classes[WC_SPINBUTTON] = pm::controls::spinButtonProc;
    classes[WC_MENU] = pm::controls::menuProc;
}

} // namespace pm::core
