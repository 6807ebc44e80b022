// 16-bit new-executable (NE) headers, of OS/2 1.x and of Windows up to 3.x.
// The header is 40h bytes; the fields read here are the flag word at 0Ch,
// the target system at 36h and the expected Windows version at 3Eh.
#include "exe_image.h"

#include "pm/dos.h"

namespace pm::dos {
namespace {

constexpr std::uint64_t kHeaderSize = 0x40;

// Flag word: low byte program flags, high byte application flags.
constexpr std::uint16_t kProtectedModeOnly = 0x0008;
constexpr std::uint16_t kAppTypeMask = 0x0700; // 1 text, 2 windowable, 3 PM API
constexpr std::uint16_t kFamilyApp = 0x0800;   // OS/2: bound to run under DOS too
constexpr std::uint16_t kLibrary = 0x8000;

constexpr std::uint8_t kTargetUnknown = 0; // linkers before the field existed
constexpr std::uint8_t kTargetOs2 = 1;
constexpr std::uint8_t kTargetWindows = 2;
constexpr std::uint8_t kTargetWindows386 = 4;

} // namespace

std::optional<ULONG> neAppType(const ExeImage& image, std::uint64_t at) {
    unsigned char header[kHeaderSize];
    if (!image.read(at, header, sizeof header)) {
        return std::nullopt;
    }
    const auto flags = static_cast<std::uint16_t>(header[0x0C] | header[0x0D] << 8);
    const std::uint8_t target = header[0x36];
    const std::uint8_t windowsMajor = header[0x3F]; // 3Eh holds the minor version

    if (target == kTargetWindows || target == kTargetWindows386) {
        if ((flags & kLibrary) != 0) {
            return FAPPTYP_DLL;
        }
        // Windows 3.x programs all run in protected mode under the 3.1
        // kernel; older ones either insist on protected mode or also run in
        // real mode.
        if (windowsMajor >= 3) {
            return FAPPTYP_WINDOWSPROT31;
        }
        return (flags & kProtectedModeOnly) != 0 ? FAPPTYP_WINDOWSPROT : FAPPTYP_WINDOWSREAL;
    }
    if (target != kTargetOs2 && target != kTargetUnknown) {
        return std::nullopt; // DOS 4.x, Borland's or Phar Lap's extenders: not ours to start
    }
    if ((flags & kLibrary) != 0) {
        return FAPPTYP_DLL;
    }
    ULONG type = (flags & kAppTypeMask) >> 8;
    if (type > FAPPTYP_WINDOWAPI) {
        return std::nullopt;
    }
    if ((flags & kFamilyApp) != 0) {
        type |= FAPPTYP_BOUND;
    }
    return type;
}

} // namespace pm::dos
