// Emphasis lives in each record's flRecordAttr, where the program can read
// it; the container keeps its rules: with single selection one record at
// most is selected, and one record at most is cursored in any case.
#include "controls/container_state.h"
#include "core/state.h"

namespace pm::controls {

namespace {

bool singleSelection(const pm::core::Window& w) {
    return !(w.style & (CCS_MULTIPLESEL | CCS_EXTENDSEL));
}

void clearOthers(pm::core::Window& w, PRECORDCORE keep, ULONG bit,
                 std::vector<PRECORDCORE>& changed) {
    // A copy: the owner may change the list while it hears of the change.
    const std::vector<PRECORDCORE> records = containerState(w).records;
    for (PRECORDCORE other : records) {
        if (other != keep && (other->flRecordAttr & bit)) {
            other->flRecordAttr &= ~bit;
            changed.push_back(other);
            notifyEmphasis(w, other, bit);
        }
    }
}

} // namespace

bool setEmphasis(pm::core::Window& w, PRECORDCORE rec, bool on, ULONG mask) {
    ContainerState& st = containerState(w);
    if (!containsRecord(st, rec) || mask == 0) {
        return false;
    }
    const ULONG before = rec->flRecordAttr;
    std::vector<PRECORDCORE> changedRecords;
    if (on) {
        if ((mask & CRA_SELECTED) && singleSelection(w)) {
            clearOthers(w, rec, CRA_SELECTED, changedRecords);
        }
        if (mask & CRA_CURSORED) {
            clearOthers(w, rec, CRA_CURSORED, changedRecords);
            st.reveal = rec;
        }
        rec->flRecordAttr |= mask;
    } else {
        rec->flRecordAttr &= ~mask;
    }
    const ULONG changed = before ^ rec->flRecordAttr;
    if (changed) {
        changedRecords.push_back(rec);
    }
    if (!changedRecords.empty() || st.reveal) {
        repaintRecords(w, changedRecords);
    }
    if (changed) {
        notifyEmphasis(w, rec, changed);
    }
    return true;
}

MRESULT queryEmphasis(const ContainerState& st, PRECORDCORE after, ULONG mask) {
    std::size_t from = 0;
    if (reinterpret_cast<std::uintptr_t>(after) != CMA_FIRST) {
        const std::ptrdiff_t i = recordIndex(st, after);
        if (i < 0) {
            return nullptr;
        }
        from = static_cast<std::size_t>(i) + 1;
    }
    for (std::size_t i = from; i < st.records.size(); ++i) {
        if ((st.records[i]->flRecordAttr & mask) == mask) {
            return MRFROMP(st.records[i]);
        }
    }
    return nullptr;
}

PRECORDCORE cursoredRecord(const ContainerState& st) {
    for (PRECORDCORE rec : st.records) {
        if (rec->flRecordAttr & CRA_CURSORED) {
            return rec;
        }
    }
    return nullptr;
}

void selectAndCursor(pm::core::Window& w, PRECORDCORE rec) {
    setEmphasis(w, rec, true, CRA_SELECTED | CRA_CURSORED);
}

} // namespace pm::controls
