// Memory for the records and columns a container hands out. Tests make it
// run short to see how a program copes with an allocation that fails.
#pragma once

#include <cstddef>

namespace pm::controls {

enum ContainerMemory : unsigned {
    kRecordMemory = 1,
    kFieldMemory = 2,
};

// The kinds of container memory that are short now (a mask of the above).
unsigned& containerMemoryShortage();

// Zero-filled memory of `size` bytes, or null when short; free with std::free.
void* allocContainerMemory(std::size_t size, ContainerMemory kind);

} // namespace pm::controls
