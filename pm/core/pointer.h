// A pointer (icon) handed out by the layer: a program resource or the
// desktop's icon of a file.
#pragma once

#include "pm/resources.h"

#include <string>
#include <vector>

namespace pm::core {

struct Pointer {
    ULONG resourceId = 0;
    std::vector<PointerImage> images;
    // A file icon stands for a type of file (MIME type, or a program): the
    // icon theme's names for it, best first; the display draws the first the
    // theme has. Empty for an icon of the program's resources.
    std::string fileType;
    std::vector<std::string> themeIcons;
    bool shared = false;
};

} // namespace pm::core
