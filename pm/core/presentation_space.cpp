// Presentation spaces: a window to draw in, a current colour and a current
// position. Lines go to the display backend, which draws them only while the
// window paints; outside a paint the window is invalidated instead, so its
// procedure draws the same lines again when it paints.
#include "core/state.h"
#include "pm/gpi.h"
#include "pm/win.h"

#include <array>
#include <map>

using namespace pm::core;

namespace {

// Presentation spaces live from WinGetPS to WinReleasePS, inside one
// procedure call; a plain table is enough.
std::map<HPS, PresSpace>& spaces() {
    return state().presSpaces;
}

PresSpace* find(HPS hps) {
    auto it = spaces().find(hps);
    if (it == spaces().end() || !rawWindow(it->second.hwnd)) {
        return nullptr;
    }
    return &it->second;
}

ULONG presParamColor(HWND hwnd, ULONG id, bool& found) {
    BYTE rgb[4] = {};
    found = WinQueryPresParam(hwnd, id, 0, nullptr, sizeof(rgb), rgb, 0) >= 3;
    return (static_cast<ULONG>(rgb[2]) << 16) | (static_cast<ULONG>(rgb[1]) << 8) | rgb[0];
}

// The fixed colours of the sixteen-colour table, indexes 1 to 15.
constexpr std::array<ULONG, 16> kTable = {
    0x000000, // 0: the background, resolved per window
    0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000, 0x808080,
    0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,
};

// The RGB value of a colour index as drawn in window hwnd, or -1.
LONG rgbOfColorIndex(HWND hwnd, LONG index) {
    Window* w = rawWindow(hwnd);
    Backend* b = state().backend.get();
    bool found = false;
    switch (index) {
    case CLR_WHITE:
        return 0xFFFFFF;
    case CLR_BLACK:
        return 0x000000;
    case CLR_DEFAULT: {
        const ULONG rgb = presParamColor(hwnd, PP_FOREGROUNDCOLOR, found);
        if (found) {
            return static_cast<LONG>(rgb);
        }
        return static_cast<LONG>((b && w) ? b->defaultForeground(*w) : 0x000000);
    }
    case CLR_BACKGROUND: {
        const ULONG rgb = presParamColor(hwnd, PP_BACKGROUNDCOLOR, found);
        if (found) {
            return static_cast<LONG>(rgb);
        }
        return static_cast<LONG>((b && w) ? b->defaultBackground(*w) : 0xFFFFFF);
    }
    default:
        if (index > 0 && index < static_cast<LONG>(kTable.size())) {
            return static_cast<LONG>(kTable[static_cast<std::size_t>(index)]);
        }
        return -1;
    }
}

} // namespace

HPS WinGetPS(HWND hwnd) {
    if (!rawWindow(hwnd)) {
        return NULLHANDLE;
    }
    const HPS hps = state().nextPresSpace++;
    spaces()[hps] = PresSpace{hwnd, CLR_DEFAULT, {0, 0}};
    return hps;
}

BOOL WinReleasePS(HPS hps) {
    return spaces().erase(hps) ? TRUE : FALSE;
}

LONG GpiQueryColor(HPS hps) {
    PresSpace* ps = find(hps);
    return ps ? ps->color : CLR_ERROR;
}

BOOL GpiSetColor(HPS hps, LONG lColor) {
    PresSpace* ps = find(hps);
    if (!ps || rgbOfColorIndex(ps->hwnd, lColor) < 0) {
        return FALSE;
    }
    ps->color = lColor;
    return TRUE;
}

BOOL GpiMove(HPS hps, const POINTL* pptlPoint) {
    PresSpace* ps = find(hps);
    if (!ps || !pptlPoint) {
        return FALSE;
    }
    ps->position = *pptlPoint;
    return TRUE;
}

LONG GpiLine(HPS hps, const POINTL* pptlEndPoint) {
    PresSpace* ps = find(hps);
    if (!ps || !pptlEndPoint) {
        return GPI_ERROR;
    }
    Window* w = rawWindow(ps->hwnd);
    const POINTL from = ps->position;
    ps->position = *pptlEndPoint;
    Backend* b = state().backend.get();
    const LONG rgb = rgbOfColorIndex(ps->hwnd, ps->color);
    if (b && !b->drawLine(*w, from, *pptlEndPoint, static_cast<ULONG>(rgb))) {
        // Not painting now: the window draws its lines again when it paints.
        notify(*w, Change::Repaint);
    }
    return GPI_OK;
}

LONG GpiQueryRGBColor(HPS hps, ULONG, LONG lColor) {
    PresSpace* ps = find(hps);
    return ps ? rgbOfColorIndex(ps->hwnd, lColor) : -1;
}
