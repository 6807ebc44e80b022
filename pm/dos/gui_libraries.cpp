// The libraries that mark an ELF program as a windowed one: the X and Wayland
// client libraries and the toolkits built on them. A program names at least
// one of them directly when it opens windows (the linkers drop libraries a
// program does not use itself, so an indirect dependency alone is no sign).
// Libraries that merely handle images or fonts (libgdk_pixbuf, libfreetype)
// or that may draw without a window (libGL, libEGL) do not count.
#include "exe_image.h"

#include <array>
#include <string_view>

namespace pm::dos {
namespace {

// Whole library stems: the name between "lib" and ".so".
constexpr std::array<std::string_view, 20> kExact{
    "X11",
    "X11-xcb",
    "xcb",
    "Xt",
    "Xaw",
    "Xaw7",
    "Xaw3d",
    "Xm",
    "Xext",
    "Xft",
    "Xrender",
    "Xrandr",
    "Xi",
    "Xcursor",
    "Xpm",
    "fltk",
    "glfw",
    "SDL",
    "wayland-client",
    "wayland-cursor",
};

// Stems that start a family of names (versions, variants).
constexpr std::array<std::string_view, 10> kPrefixes{
    "xcb-", "gtk-", "gdk-", "SDL-", "SDL2", "SDL3", "tk8", "wx_gtk", "wx_qt", "fltk_",
};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Qt's GUI modules: QtGui, QtWidgets (Qt 4) and Qt5Gui, Qt6Widgets and so on.
bool isQtGuiModule(std::string_view stem) {
    if (!startsWith(stem, "Qt")) {
        return false;
    }
    stem.remove_prefix(2);
    while (!stem.empty() && stem.front() >= '0' && stem.front() <= '9') {
        stem.remove_prefix(1);
    }
    return stem == "Gui" || stem == "Widgets";
}

} // namespace

bool isGuiLibrary(const std::string& neededName) {
    std::string_view name = neededName;
    if (const std::size_t slash = name.find_last_of('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    if (!startsWith(name, "lib")) {
        return false;
    }
    name.remove_prefix(3);
    const std::size_t so = name.find(".so");
    if (so == std::string_view::npos) {
        return false;
    }
    const std::string_view stem = name.substr(0, so);
    for (const std::string_view exact : kExact) {
        if (stem == exact) {
            return true;
        }
    }
    for (const std::string_view prefix : kPrefixes) {
        if (startsWith(stem, prefix)) {
            return true;
        }
    }
    return isQtGuiModule(stem);
}

} // namespace pm::dos
