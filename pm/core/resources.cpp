// The program's resources: bound by a ResourceModule, loaded by id.
#include "pm/resources.h"
#include "core/state.h"
#include "pm/win.h"

#include <cstring>

namespace pm {

namespace {
// Null means that no module is bound. Being a function-local static, the pointer is ready even for
// a ResourceModule constructed during static initialisation.
const ResourceSet*& current() {
    static const ResourceSet* set = nullptr;
    return set;
}

// Red 0x12, green 0x34 and blue 0x56 become the bytes 56 34 12 00, which read back as 0x00123456.
std::vector<BYTE> rgbBytes(BYTE red, BYTE green, BYTE blue) {
    // Stored as an RGB2 value read as a little-endian 32-bit 0x00RRGGBB.
    return {blue, green, red, 0};
}
} // namespace

ResourceModule::ResourceModule(const ResourceSet& set) : previous_(current()) {
    // Only the address is kept, so the set must outlive its binding.
    current() = &set;
}
ResourceModule::~ResourceModule() {
    // Puts back the set bound before this one, so nested modules must end in the reverse order of
    // their construction.
    current() = previous_;
}

const ResourceSet& programResources() {
    static const ResourceSet empty;
    return current() ? *current() : empty;
}

PresParam ppForeground(BYTE red, BYTE green, BYTE blue) {
    return {PP_FOREGROUNDCOLOR, rgbBytes(red, green, blue)};
}
PresParam ppBackground(BYTE red, BYTE green, BYTE blue) {
    return {PP_BACKGROUNDCOLOR, rgbBytes(red, green, blue)};
}
PresParam ppFont(const char* nameSize) {
    // The + 1 stores the terminating zero as part of the value: "8.Helv" takes 7 bytes.
    std::vector<BYTE> v(nameSize, nameSize + std::strlen(nameSize) + 1);
    return {PP_FONTNAMESIZE, v};
}

} // namespace pm

using namespace pm::core;

LONG WinLoadString(HAB, HMODULE, ULONG id, LONG cchMax, PSZ pchBuffer) {
    if (!pchBuffer || cchMax <= 0) {
        return 0;
    }
    const auto& strings = pm::programResources().strings;
    auto it = strings.find(id);
    if (it == strings.end()) {
        pchBuffer[0] = '\0';
        return 0;
    }
    // One byte of cchMax is reserved for the terminator: with cchMax 4, "Hello" is stored as "Hel"
    // and 3 is returned.
    const std::size_t n =
        std::min<std::size_t>(it->second.size(), static_cast<std::size_t>(cchMax - 1));
    std::memcpy(pchBuffer, it->second.data(), n);
    pchBuffer[n] = '\0';
    return static_cast<LONG>(n);
}

HACCEL WinLoadAccelTable(HAB, HMODULE, ULONG idAccelTable) {
    if (!state().initialized) {
        return NULLHANDLE;
    }
    const auto& tables = pm::programResources().accelTables;
    auto it = tables.find(idAccelTable);
    if (it == tables.end()) {
        return NULLHANDLE;
    }
    auto table = std::make_shared<AccelTable>();
    // The entries are copied, so the loaded table does not depend on the resource set staying
    // bound.
    table->entries = it->second;
    return state().accels.add(table);
}

BOOL WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame) {
    Window* w = rawWindow(hwndFrame);
    // NULLHANDLE is accepted and takes the frame's table away; another handle must be found in the
    // accels table.
    if (!w || (haccel != NULLHANDLE && !state().accels.raw(haccel))) {
        return FALSE;
    }
    w->accel = haccel;
    return TRUE;
}

HACCEL WinQueryAccelTable(HAB, HWND hwndFrame) {
    Window* w = rawWindow(hwndFrame);
    // Destroying a table does not clear the handle held by a window, so it is looked up again
    // before being returned.
    return (w && state().accels.raw(w->accel)) ? w->accel : NULLHANDLE;
}

BOOL WinDestroyAccelTable(HACCEL haccel) {
    return state().accels.remove(haccel) ? TRUE : FALSE;
}

HPOINTER WinLoadPointer(HWND, HMODULE, ULONG idres) {
    if (!state().initialized) {
        return NULLHANDLE;
    }
    const auto& pointers = pm::programResources().pointers;
    auto it = pointers.find(idres);
    if (it == pointers.end()) {
        return NULLHANDLE;
    }
    auto p = std::make_shared<Pointer>();
    p->resourceId = idres;
    p->images = it->second;
    return state().pointers.add(p);
}

BOOL WinDestroyPointer(HPOINTER hptr) {
    return state().pointers.remove(hptr) ? TRUE : FALSE;
}
