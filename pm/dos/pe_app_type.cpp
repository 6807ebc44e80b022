// Windows portable-executable (PE) headers. A PE program needs Win32, which
// only exists in protected mode; of the types the system knows, the Windows
// 3.1 protected-mode program is the one whose session category (WIN-OS/2,
// run through the Windows compatibility layer the user configures) can start
// it. Libraries stay libraries, and images for other subsystems (drivers,
// EFI, POSIX) have no session that could run them.
#include "exe_image.h"

#include "pm/dos.h"

namespace pm::dos {
namespace {

constexpr std::uint64_t kFileHeader = 4;      // after "PE\0\0"
constexpr std::uint64_t kOptionalHeader = 24; // after the 20-byte file header
constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t kDll = 0x2000;
constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::uint64_t kSubsystemOffset = 68; // the same in PE32 and PE32+
constexpr std::uint16_t kWindowsGui = 2;
constexpr std::uint16_t kWindowsConsole = 3;

} // namespace

std::optional<ULONG> peAppType(const ExeImage& image, std::uint64_t at) {
    const auto characteristics = image.le16(at + kFileHeader + 18);
    const auto optionalSize = image.le16(at + kFileHeader + 16);
    const auto magic = image.le16(at + kOptionalHeader);
    if (!characteristics || !optionalSize || !magic) {
        return std::nullopt;
    }
    if ((*magic != kPe32 && *magic != kPe32Plus) || *optionalSize < kSubsystemOffset + 2 ||
        (*characteristics & kExecutableImage) == 0) {
        return std::nullopt; // an object file or a broken link
    }
    const auto subsystem = image.le16(at + kOptionalHeader + kSubsystemOffset);
    if (!subsystem) {
        return std::nullopt;
    }
    if ((*characteristics & kDll) != 0) {
        return FAPPTYP_DLL;
    }
    if (*subsystem == kWindowsGui || *subsystem == kWindowsConsole) {
        return FAPPTYP_WINDOWSPROT31;
    }
    return std::nullopt;
}

} // namespace pm::dos
