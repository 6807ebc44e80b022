// The pointer resources and the sizes each is made in. The 20 and 40 pixel
// images are those of large displays.
#include "resources/pointer_images.h"
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

#include <initializer_list>

namespace tavrel {

namespace {
// Pairs the one drawing with each size, in the order given: {16, 32} with kClock gives two images,
// both from kClock.
std::vector<pm::PointerImage> sized(const char* picture, std::initializer_list<int> sizes) {
    std::vector<pm::PointerImage> images;
    for (int size : sizes) {
        images.push_back({size, picture});
    }
    return images;
}
} // namespace

void addPointers(pm::ResourceSet& set) {
    using namespace pictures;
    // 32 is the size of the grid the pictures are drawn on, so this one is rendered without
    // scaling.
    set.pointers[PTR_TAVREL] = sized(kTavrel, {32});
    set.pointers[PTR_ENABLED] = sized(kEnabled, {32});
    // The session pictures, and the one for a program without an icon, share the same four sizes;
    // keep them alike when a size is added.
    set.pointers[PTR_OS2FULL] = sized(kOs2FullScreen, {16, 20, 32, 40});
    set.pointers[PTR_OS2WINDOW] = sized(kOs2Window, {16, 20, 32, 40});
    set.pointers[PTR_DOSFULL] = sized(kDosFullScreen, {16, 20, 32, 40});
    set.pointers[PTR_DOSWINDOW] = sized(kDosWindow, {16, 20, 32, 40});
    set.pointers[PTR_WINOS2] = sized(kWinOs2, {16, 20, 32, 40});
    set.pointers[PTR_CLOCK] = sized(kClock, {16, 32});
    set.pointers[PTR_WAIT] = sized(kWait, {32});
    set.pointers[PTR_NOAPP] = sized(kNoApp, {16, 20, 32, 40});
    set.pointers[PTR_TRASH] = sized(kTrash, {16, 32, 40});
}

} // namespace tavrel
