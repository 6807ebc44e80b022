/*
 * Keeps start records in one function-local map keyed by application handle; lookups give pointers
 * into it, or null for an unknown handle.
 */
#include "shell/start_record.h"

#include <map>

namespace pm::shell {

namespace {
std::map<HAPP, StartRecord>& records() {
    static std::map<HAPP, StartRecord> m;
    return m;
}
} // namespace

const StartRecord* startRecord(HAPP happ) {
    return findStartRecord(happ);
}

StartRecord& addStartRecord(StartRecord record) {
    const HAPP happ = record.happ;
    // A repeated handle overwrites its older record in place.
    return records()[happ] = std::move(record);
}

StartRecord* findStartRecord(HAPP happ) {
    auto it = records().find(happ);
    return it == records().end() ? nullptr : &it->second;
}

} // namespace pm::shell
