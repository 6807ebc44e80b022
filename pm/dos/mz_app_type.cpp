// The DOS header and the new header it may point to. Every program of the
// DOS family starts with "MZ" (DOS also accepts "ZM"); the doubleword at 3Ch
// then gives the offset of an OS/2 or Windows header. When no known
// signature is found there the file is the DOS program itself.
#include "exe_image.h"

#include "pm/dos.h"

namespace pm::dos {
namespace {

constexpr std::uint64_t kDosHeaderSize = 0x1C; // the fixed part DOS itself reads
constexpr std::uint64_t kNewHeaderOffset = 0x3C;

} // namespace

std::optional<ULONG> mzAppType(const ExeImage& image) {
    if (!image.matches(0, "MZ", 2) && !image.matches(0, "ZM", 2)) {
        return std::nullopt;
    }
    if (image.size() < kDosHeaderSize) {
        return std::nullopt; // too short to be loaded even by DOS
    }
    // The pointer is only looked at when a signature confirms it: plain DOS
    // programs may keep relocations or code at 3Ch, and such bytes must not
    // make them unreadable.
    if (const auto at = image.le32(kNewHeaderOffset); at && *at != 0) {
        if (image.matches(*at, "NE", 2)) {
            return neAppType(image, *at);
        }
        if (image.matches(*at, "LX", 2) || image.matches(*at, "LE", 2)) {
            return lxAppType(image, *at);
        }
        if (image.matches(*at, "PE\0\0", 4)) {
            return peAppType(image, *at);
        }
    }
    return FAPPTYP_DOS;
}

} // namespace pm::dos
