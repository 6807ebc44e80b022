// Bounded reads from an executable file. Headers are arbitrary bytes: every
// offset and length read from them is checked against the file's size before
// it is used, and a read that would leave the file fails instead.
#pragma once

#include "pm/types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pm::dos {

class ExeImage {
  public:
    // Takes ownership of an open, readable descriptor of a regular file.
    ExeImage(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~ExeImage();
    ExeImage(const ExeImage&) = delete;
    ExeImage& operator=(const ExeImage&) = delete;

    std::uint64_t size() const { return size_; }
    // Reads exactly n bytes at offset; false when they are not all in the file.
    bool read(std::uint64_t offset, void* out, std::size_t n) const;
    // Unsigned integers of 1, 2, 4 or 8 bytes in either byte order.
    std::optional<std::uint64_t> uint(std::uint64_t offset, unsigned width,
                                      bool bigEndian = false) const;
    std::optional<std::uint16_t> le16(std::uint64_t offset) const;
    std::optional<std::uint32_t> le32(std::uint64_t offset) const;
    // A NUL-terminated string that starts at offset and ends before limit
    // (and within maxLength bytes).
    std::optional<std::string> cString(std::uint64_t offset, std::uint64_t limit,
                                       std::size_t maxLength) const;
    // True when the bytes at offset are exactly the given signature.
    bool matches(std::uint64_t offset, const char* signature, std::size_t n) const;

  private:
    int fd_;
    std::uint64_t size_;
};

// The application type word of each kind of header; nullopt when the header
// is not of that kind's known forms or leaves the file. `at` is the offset of
// the new header that a DOS header points to.
std::optional<ULONG> mzAppType(const ExeImage& image);
std::optional<ULONG> neAppType(const ExeImage& image, std::uint64_t at);
std::optional<ULONG> lxAppType(const ExeImage& image, std::uint64_t at);
std::optional<ULONG> peAppType(const ExeImage& image, std::uint64_t at);
std::optional<ULONG> elfAppType(const ExeImage& image);
// A script that names its interpreter on a "#!" line: a text program that
// runs in a window (a terminal), like the interpreters it names.
std::optional<ULONG> scriptAppType(const ExeImage& image);

// Whether a needed library (an ELF DT_NEEDED name) belongs to a window-system
// toolkit, which makes a program linked to it a windowed (PM) program.
bool isGuiLibrary(const std::string& neededName);

} // namespace pm::dos
