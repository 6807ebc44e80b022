// Columns of the details view and what each shows of a record: the value at
// the column's offset in the record, read anew whenever it is drawn, so a
// text the record points at shows its current content.
#include "controls/container_memory.h"
#include "controls/container_state.h"
#include "core/state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pm::controls {

namespace {

// An order member holds either a column's address or a CMA_ constant in its place, so it is
// compared as a number and must not be dereferenced before this test.
bool isPlacement(PFIELDINFO f, ULONG cma) {
    return reinterpret_cast<std::uintptr_t>(f) == cma;
}

// The bytes of a value of type T at the column's offset, or false when the
// record is too small to hold it there.
template <typename T>
bool readAt(const ContainerState& st, PRECORDCORE rec, const FIELDINFO& field, T& out) {
    // allocated maps each record to its size in bytes, so an unknown record is refused before its
    // memory is touched. In a record of 64 bytes a 4-byte value fits at offset 60, but not at 61,
    // as 65 exceeds 64.
    auto it = st.allocated.find(rec);
    if (it == st.allocated.end() || field.offStruct + sizeof(T) > it->second) {
        return false;
    }
    // Copied bytewise because the owner chooses the offset, which need not be aligned for T.
    std::memcpy(&out, reinterpret_cast<const BYTE*>(rec) + field.offStruct, sizeof(T));
    return true;
}

} // namespace

// True only for inserted columns, not for those merely allocated. The pointer is compared, never
// followed.
bool containsField(const ContainerState& st, PFIELDINFO field) {
    return field && std::find(st.fields.begin(), st.fields.end(), field) != st.fields.end();
}

// Returns the head of a chain linked through pNextFieldInfo, or null for a count of zero. It is
// all or nothing: if one allocation fails, those already made are freed.
MRESULT allocFields(ContainerState& st, USHORT count) {
    if (count == 0) {
        return nullptr;
    }
    std::vector<PFIELDINFO> made;
    for (USHORT i = 0; i < count; ++i) {
        auto* f = static_cast<PFIELDINFO>(allocContainerMemory(sizeof(FIELDINFO), kFieldMemory));
        if (!f) {
            for (PFIELDINFO g : made) {
                std::free(g);
            }
            return nullptr;
        }
        f->cb = sizeof(FIELDINFO);
        if (!made.empty()) {
            made.back()->pNextFieldInfo = f;
        }
        made.push_back(f);
    }
    // Registered only after the loop, so a failed call leaves no freed pointers in the set that
    // insertFields relies on.
    st.allocatedFields.insert(made.begin(), made.end());
    return MRFROMP(made.front());
}

MRESULT insertFields(pm::core::Window& w, PFIELDINFO first, const FIELDINFOINSERT* ins) {
    ContainerState& st = containerState(w);
    if (!first || !ins || ins->cFieldInfoInsert == 0) {
        return MRFROMLONG(0);
    }
    // The whole chain and the position are checked before st.fields changes, so a refused call
    // inserts nothing. Asking for three columns with a chain of two meets a null pointer and
    // returns 0.
    std::vector<PFIELDINFO> chain;
    PFIELDINFO f = first;
    for (ULONG i = 0; i < ins->cFieldInfoInsert; ++i) {
        // Membership in allocatedFields is tested before pNextFieldInfo is read. The search of
        // chain stops a list that loops back on itself.
        if (!f || !st.allocatedFields.contains(f) || containsField(st, f) ||
            std::find(chain.begin(), chain.end(), f) != chain.end()) {
            return MRFROMLONG(0);
        }
        chain.push_back(f);
        f = f->pNextFieldInfo;
    }
    // A null order or CMA_END appends, CMA_FIRST inserts at 0, and a column at index 1 puts the
    // chain at 2, right behind it.
    std::size_t at = st.fields.size();
    const PFIELDINFO order = ins->pFieldInfoOrder;
    if (isPlacement(order, CMA_FIRST)) {
        at = 0;
    } else if (order && !isPlacement(order, CMA_END)) {
        auto it = std::find(st.fields.begin(), st.fields.end(), order);
        if (it == st.fields.end()) {
            return MRFROMLONG(0);
        }
        at = static_cast<std::size_t>(it - st.fields.begin()) + 1;
    }
    st.fields.insert(st.fields.begin() + static_cast<std::ptrdiff_t>(at), chain.begin(),
                     chain.end());
    // Kept in step with the list because CM_QUERYCNRINFO copies info as it stands.
    st.info.cFields = static_cast<ULONG>(st.fields.size());
    invalidateLayout(w);
    // The old layout is dropped in either case; an owner adding several chains can leave the
    // repaint to the last one.
    if (ins->fInvalidateFieldInfo) {
        repaint(w);
    }
    return MRFROMLONG(static_cast<ULONG>(st.fields.size()));
}

// field matters only for CMA_NEXT and CMA_PREV. Null means no such column: an empty list, an
// unknown field, or a step past either end.
MRESULT queryField(const ContainerState& st, PFIELDINFO field, USHORT cmd) {
    if (st.fields.empty()) {
        return nullptr;
    }
    switch (cmd) {
    case CMA_FIRST:
        return MRFROMP(st.fields.front());
    case CMA_LAST:
        return MRFROMP(st.fields.back());
    case CMA_NEXT:
    case CMA_PREV: {
        auto it = std::find(st.fields.begin(), st.fields.end(), field);
        if (it == st.fields.end()) {
            return nullptr;
        }
        if (cmd == CMA_NEXT) {
            return ++it == st.fields.end() ? nullptr : MRFROMP(*it);
        }
        return it == st.fields.begin() ? nullptr : MRFROMP(*(it - 1));
    }
    default:
        return nullptr;
    }
}

// Gives the address of the pointer inside the record, not the text, so an edit can follow the
// owner's replacing that pointer in CN_REALLOCPSZ. It is valid only while the record stays
// allocated.
PSZ* cellTextSlot(const ContainerState& st, PRECORDCORE rec, const FIELDINFO& field) {
    auto it = st.allocated.find(rec);
    if (it == st.allocated.end() || !(field.flData & CFA_STRING) ||
        field.offStruct + sizeof(PSZ) > it->second) {
        return nullptr;
    }
    return reinterpret_cast<PSZ*>(reinterpret_cast<BYTE*>(rec) + field.offStruct);
}

// Returns a copy, which stays intact if the owner changes its text later. A column of another
// type, a value outside the record and a null pointer all give an empty string.
std::string cellText(const ContainerState& st, PRECORDCORE rec, const FIELDINFO& field) {
    PSZ text = nullptr;
    if (!(field.flData & CFA_STRING) || !readAt(st, rec, field, text) || !text) {
        return {};
    }
    return text;
}

HPOINTER cellIcon(const ContainerState& st, PRECORDCORE rec, const FIELDINFO& field) {
    HPOINTER icon = NULLHANDLE;
    if (!(field.flData & CFA_BITMAPORICON) || !readAt(st, rec, field, icon)) {
        return NULLHANDLE;
    }
    return icon;
}

// Judges the column alone; openEdit also checks the container's and the record's read-only flags.
bool isEditableField(const FIELDINFO& field) {
    return (field.flData & CFA_STRING) && !(field.flData & CFA_FIREADONLY) &&
           !(field.flData & CFA_INVISIBLE);
}

} // namespace pm::controls
