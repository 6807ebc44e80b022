// Bounded reads from an executable file.
#include "exe_image.h"

#include <cerrno>
#include <unistd.h>

namespace pm::dos {

// The descriptor is closed exactly once, because the class owns it and cannot be copied.
ExeImage::~ExeImage() {
    ::close(fd_);
}

bool ExeImage::read(std::uint64_t offset, void* out, std::size_t n) const {
    // Testing offset first keeps size_ - offset from wrapping, and no sum that could overflow is
    // formed. With size_ 100 and offset 98, n = 4 fails because only 2 bytes are left.
    if (offset > size_ || n > size_ - offset) {
        return false;
    }
    auto* dest = static_cast<unsigned char*>(out);
    std::size_t done = 0;
    while (done < n) {
        // pread may return fewer bytes than asked, so the loop goes on from done. It leaves the
        // descriptor's file position alone.
        const ssize_t got = ::pread(fd_, dest + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false; // an I/O error, or the file shrank under us
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::uint64_t> ExeImage::uint(std::uint64_t offset, unsigned width,
                                            bool bigEndian) const {
    unsigned char bytes[8];
    if (width == 0 || width > sizeof bytes || !read(offset, bytes, width)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) {
        // Bytes are taken from the most significant down, so each shift makes room for the next.
        // Little-endian 34 12 is read as 12, then 34, and gives 0x1234.
        const unsigned char b = bigEndian ? bytes[i] : bytes[width - 1 - i];
        value = value << 8 | b;
    }
    return value;
}

std::optional<std::uint16_t> ExeImage::le16(std::uint64_t offset) const {
    const auto v = uint(offset, 2);
    return v ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*v)) : std::nullopt;
}

std::optional<std::uint32_t> ExeImage::le32(std::uint64_t offset) const {
    const auto v = uint(offset, 4);
    return v ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*v)) : std::nullopt;
}

std::optional<std::string> ExeImage::cString(std::uint64_t offset, std::uint64_t limit,
                                             std::size_t maxLength) const {
    // With limit held to the file size, a string near the end of the file does not fail just
    // because a whole chunk would not fit.
    if (limit > size_) {
        limit = size_;
    }
    std::string text;
    char chunk[64];
    while (offset < limit) {
        const std::uint64_t left = limit - offset;
        const std::size_t n = left < sizeof chunk ? static_cast<std::size_t>(left) : sizeof chunk;
        if (!read(offset, chunk, n)) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (chunk[i] == '\0') {
                return text;
            }
            // The terminator is tested first, so a string of exactly maxLength bytes is still
            // accepted; one more byte fails instead of being cut off.
            if (text.size() == maxLength) {
                return std::nullopt;
            }
            text += chunk[i];
        }
        offset += n;
    }
    return std::nullopt; // no terminator before the limit
}

bool ExeImage::matches(std::uint64_t offset, const char* signature, std::size_t n) const {
    char bytes[8];
    // The length is explicit, so a signature may contain NULs, as "PE\0\0" with n = 4 does.
    if (n > sizeof bytes || !read(offset, bytes, n)) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] != signature[i]) {
            return false;
        }
    }
    return true;
}

} // namespace pm::dos
