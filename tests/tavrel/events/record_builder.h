// Builds list file content for the tests, byte by byte at the record's
// offsets, independently of the code under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace events_test {

inline void PutText(std::vector<unsigned char>& r, std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), r.begin() + static_cast<long>(at));
}

inline void Put32(std::vector<unsigned char>& r, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        r[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    }
}

inline void Put16(std::vector<unsigned char>& r, std::size_t at, std::uint16_t v) {
    r[at] = static_cast<unsigned char>(v);
    r[at + 1] = static_cast<unsigned char>(v >> 8);
}

// One 308-byte record with a title, a path and a delay; the rest zero.
inline std::vector<unsigned char> RecordBytes(const std::string& title, std::uint32_t delay = 0,
                                              const std::string& path = "C:\\OS2\\E.EXE") {
    std::vector<unsigned char> r(308, 0);
    PutText(r, 0, path);
    PutText(r, 104, title);
    Put32(r, 288, delay);
    return r;
}

inline std::vector<unsigned char> ListBytes(const std::vector<std::string>& titles) {
    std::vector<unsigned char> out;
    std::uint32_t delay = 1;
    for (const std::string& t : titles) {
        auto r = RecordBytes(t, delay++);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

} // namespace events_test
