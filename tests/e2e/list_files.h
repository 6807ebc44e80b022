// The program's files as the tests write and read them: through the
// program's own record code, so that a test never spells out where a field
// lies in a record.
#pragma once

#include "events/event_data.h"
#include "events/event_record.h"
#include "events/pref_record.h"
#include "events/preferences.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Bytes = std::vector<unsigned char>;

// The records of `events`, one after the other, as a list file holds them.
inline Bytes listBytes(const std::vector<EVENTDATA>& events) {
    Bytes out(events.size() * EVENT_RECORD_SIZE);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EncodeEventRecord(events[i], out.data() + i * EVENT_RECORD_SIZE, TitleBreaks::Translate);
    }
    return out;
}

inline Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline void writeList(const std::filesystem::path& file, const std::vector<EVENTDATA>& events) {
    writeBytes(file, listBytes(events));
}

// The events of a list file; nothing when it holds a part of a record.
inline std::optional<std::vector<EVENTDATA>> readList(const std::filesystem::path& file) {
    const Bytes bytes = readBytes(file);
    if (bytes.size() % EVENT_RECORD_SIZE != 0) {
        return std::nullopt;
    }
    std::vector<EVENTDATA> events(bytes.size() / EVENT_RECORD_SIZE);
    for (std::size_t i = 0; i < events.size(); ++i) {
        DecodeEventRecord(bytes.data() + i * EVENT_RECORD_SIZE, events[i], TitleBreaks::Translate);
    }
    return events;
}

// The titles of a list file in its order, to show what a test found there;
// nothing when it holds a part of a record.
inline std::optional<std::vector<std::string>> listTitles(const std::filesystem::path& file) {
    const auto events = readList(file);
    if (!events) {
        return std::nullopt;
    }
    std::vector<std::string> titles;
    for (const EVENTDATA& e : *events) {
        titles.emplace_back(e.Description);
    }
    return titles;
}

inline void writePrefs(const std::filesystem::path& file, const PREFERENCE& prefs) {
    Bytes record(PREF_RECORD_SIZE);
    EncodePrefRecord(prefs, record.data());
    writeBytes(file, record);
}

// PREF.DAT read back; nothing when it is not one whole record.
inline std::optional<PREFERENCE> readPrefs(const std::filesystem::path& file) {
    const Bytes bytes = readBytes(file);
    if (bytes.size() != PREF_RECORD_SIZE) {
        return std::nullopt;
    }
    PREFERENCE prefs{};
    DecodePrefRecord(bytes.data(), prefs);
    return prefs;
}

} // namespace e2e
