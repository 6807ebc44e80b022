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
    std::string filePath; // for file icons: the file the desktop icon belongs to
    bool shared = false;
};

} // namespace pm::core
