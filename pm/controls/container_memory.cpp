/*
 * Zeroed blocks come from calloc unless one shared mask marks their kind short.
 */
#include "controls/container_memory.h"

#include <cstdlib>

namespace pm::controls {

unsigned& containerMemoryShortage() {
    static unsigned shortage = 0;
    return shortage;
}

void* allocContainerMemory(std::size_t size, ContainerMemory kind) {
    // With mask 2, kFieldMemory fails while kRecordMemory still reaches calloc.
    if (containerMemoryShortage() & kind) {
        return nullptr;
    }
    return std::calloc(1, size);
}

} // namespace pm::controls
