// Records: their memory, their order in the list and the walk through it.
// The order lives in the container alone; preccNextRecord only links the
// records of one allocation, and after the insertion the program may copy
// a record whole (link included) without disturbing the list.
#include "controls/container_memory.h"
#include "controls/container_state.h"
#include "core/state.h"

#include <algorithm>
#include <cstdlib>

namespace pm::controls {

namespace {

const std::uintptr_t kPlacementLimit = 0x1000; // CMA_ values standing for a record

bool isPlacement(PRECORDCORE rec, ULONG cma) {
    return reinterpret_cast<std::uintptr_t>(rec) == cma;
}

bool isPlacementValue(PRECORDCORE rec) {
    return reinterpret_cast<std::uintptr_t>(rec) < kPlacementLimit;
}

MRESULT removalError() {
    return MRFROMLONG(static_cast<ULONG>(-1));
}

} // namespace

bool containsRecord(const ContainerState& st, PRECORDCORE rec) {
    return recordIndex(st, rec) >= 0;
}

std::ptrdiff_t recordIndex(const ContainerState& st, PRECORDCORE rec) {
    if (!rec || isPlacementValue(rec)) {
        return -1;
    }
    auto it = std::find(st.records.begin(), st.records.end(), rec);
    return it == st.records.end() ? -1 : it - st.records.begin();
}

MRESULT allocRecords(ContainerState& st, ULONG cbExtra, USHORT count) {
    if (count == 0) {
        return nullptr;
    }
    const std::size_t size = sizeof(RECORDCORE) + cbExtra;
    std::vector<PRECORDCORE> made;
    made.reserve(count);
    for (USHORT i = 0; i < count; ++i) {
        auto* rec = static_cast<PRECORDCORE>(allocContainerMemory(size, kRecordMemory));
        if (!rec) {
            // All or nothing: a chain shorter than asked for would be filled
            // and inserted as if it were whole.
            for (PRECORDCORE r : made) {
                std::free(r);
            }
            return nullptr;
        }
        rec->cb = sizeof(RECORDCORE);
        if (!made.empty()) {
            made.back()->preccNextRecord = rec;
        }
        made.push_back(rec);
    }
    for (PRECORDCORE r : made) {
        st.allocated.emplace(r, size);
    }
    return MRFROMP(made.front());
}

MRESULT freeRecords(ContainerState& st, PRECORDCORE* array, USHORT count) {
    if (!array) {
        return MRFROMLONG(FALSE);
    }
    for (USHORT i = 0; i < count; ++i) {
        if (!st.allocated.contains(array[i]) || containsRecord(st, array[i])) {
            return MRFROMLONG(FALSE); // not ours, or still shown
        }
    }
    for (USHORT i = 0; i < count; ++i) {
        if (st.allocated.erase(array[i])) {
            std::free(array[i]);
        }
    }
    return MRFROMLONG(TRUE);
}

MRESULT insertRecords(pm::core::Window& w, PRECORDCORE first, const RECORDINSERT* ins) {
    ContainerState& st = containerState(w);
    if (!first || !ins || ins->cRecordsInsert == 0) {
        return MRFROMLONG(0);
    }
    std::vector<PRECORDCORE> chain;
    PRECORDCORE rec = first;
    for (ULONG i = 0; i < ins->cRecordsInsert; ++i) {
        if (!rec || !st.allocated.contains(rec) || containsRecord(st, rec) ||
            std::find(chain.begin(), chain.end(), rec) != chain.end()) {
            return MRFROMLONG(0);
        }
        chain.push_back(rec);
        rec = rec->preccNextRecord;
    }
    std::size_t at = st.records.size();
    const PRECORDCORE order = ins->pRecordOrder;
    if (isPlacement(order, CMA_FIRST)) {
        at = 0;
    } else if (order && !isPlacement(order, CMA_END)) {
        // Inserting after a record that is not in the list is refused rather
        // than guessed at: the caller's idea of the order is wrong.
        const std::ptrdiff_t after = recordIndex(st, order);
        if (after < 0) {
            return MRFROMLONG(0);
        }
        at = static_cast<std::size_t>(after) + 1;
    }
    st.records.insert(st.records.begin() + static_cast<std::ptrdiff_t>(at), chain.begin(),
                      chain.end());
    // A record may come back with the emphasis it had when it was removed;
    // one record at most is selected (single selection) and one cursored.
    for (PRECORDCORE r : chain) {
        for (ULONG bit : {CRA_SELECTED, CRA_CURSORED}) {
            if ((r->flRecordAttr & bit) &&
                (bit == CRA_CURSORED || !(w.style & (CCS_MULTIPLESEL | CCS_EXTENDSEL)))) {
                for (PRECORDCORE other : st.records) {
                    if (other != r) {
                        other->flRecordAttr &= ~bit;
                    }
                }
            }
        }
    }
    st.info.cRecords = static_cast<ULONG>(st.records.size());
    invalidateLayout(w);
    if (ins->fInvalidateRecord) {
        repaint(w);
    }
    return MRFROMLONG(static_cast<ULONG>(st.records.size()));
}

MRESULT removeRecords(pm::core::Window& w, PRECORDCORE* array, USHORT count, USHORT flags) {
    ContainerState& st = containerState(w);
    std::vector<PRECORDCORE> gone;
    if (count == 0) {
        gone = st.records;
    } else {
        if (!array) {
            return removalError();
        }
        for (USHORT i = 0; i < count; ++i) {
            if (!containsRecord(st, array[i])) {
                return removalError();
            }
            gone.push_back(array[i]);
        }
    }
    for (PRECORDCORE rec : gone) {
        if (st.edit.open && st.edit.data.pRecord == rec) {
            closeEdit(w, false);
        }
        if (st.dropLineAfter && *st.dropLineAfter == rec) {
            st.dropLineAfter.reset();
        }
        std::erase(st.records, rec);
        if (st.reveal && *st.reveal == rec) {
            st.reveal.reset();
        }
        if (flags & CMA_FREE) {
            if (st.allocated.erase(rec)) {
                std::free(rec);
            }
        }
    }
    st.info.cRecords = static_cast<ULONG>(st.records.size());
    invalidateLayout(w);
    if (flags & CMA_INVALIDATE) {
        repaint(w);
    }
    return MRFROMLONG(static_cast<ULONG>(st.records.size()));
}

MRESULT queryRecord(const ContainerState& st, PRECORDCORE rec, USHORT cmd) {
    if (st.records.empty()) {
        return nullptr;
    }
    switch (cmd) {
    case CMA_FIRST:
        return MRFROMP(st.records.front());
    case CMA_LAST:
        return MRFROMP(st.records.back());
    case CMA_NEXT:
    case CMA_PREV: {
        const std::ptrdiff_t i = recordIndex(st, rec);
        if (i < 0) {
            return nullptr;
        }
        const std::ptrdiff_t j = cmd == CMA_NEXT ? i + 1 : i - 1;
        if (j < 0 || j >= static_cast<std::ptrdiff_t>(st.records.size())) {
            return nullptr;
        }
        return MRFROMP(st.records[static_cast<std::size_t>(j)]);
    }
    default:
        return nullptr;
    }
}

void freeAll(ContainerState& st) {
    for (auto& [rec, size] : st.allocated) {
        (void)size;
        std::free(rec);
    }
    st.allocated.clear();
    st.records.clear();
    for (PFIELDINFO f : st.allocatedFields) {
        std::free(f);
    }
    st.allocatedFields.clear();
    st.fields.clear();
}

ContainerState::~ContainerState() {
    freeAll(*this);
}

} // namespace pm::controls
