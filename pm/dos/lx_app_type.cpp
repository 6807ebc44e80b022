// 32-bit linear-executable headers: LX (OS/2 2.x and later) and its older
// sibling LE. The module type word at 10h holds the PM compatibility of a
// program in bits 8-10 and the kind of module in bits 15-17.
#include "exe_image.h"

#include "pm/dos.h"

namespace pm::dos {
namespace {

constexpr std::uint32_t kApiMask = 0x00000700;
constexpr std::uint32_t kKindMask = 0x00038000;
constexpr std::uint32_t kProgram = 0x00000000;
constexpr std::uint32_t kLibrary = 0x00008000;
constexpr std::uint32_t kProtectedLibrary = 0x00018000;
constexpr std::uint32_t kPhysicalDriver = 0x00020000;
// Published descriptions of the format give the virtual device driver as
// 28000h or as 30000h; Windows' LE drivers (VxDs) use 38000h. All are read
// as virtual device drivers.
constexpr std::uint32_t kVirtualDriver = 0x00028000;
constexpr std::uint32_t kVirtualDriverAlt = 0x00030000;
constexpr std::uint32_t kVxd = 0x00038000;

} // namespace

std::optional<ULONG> lxAppType(const ExeImage& image, std::uint64_t at) {
    const auto order = image.uint(at + 2, 2);
    const auto moduleType = image.le32(at + 0x10);
    if (!order || !moduleType || *order != 0) {
        return std::nullopt; // big-endian modules never ran on this family
    }
    switch (*moduleType & kKindMask) {
    case kProgram: {
        const ULONG api = (*moduleType & kApiMask) >> 8;
        if (api > FAPPTYP_WINDOWAPI) {
            return std::nullopt;
        }
        return FAPPTYP_32BIT | api;
    }
    case kLibrary:
        return FAPPTYP_32BIT | FAPPTYP_DLL;
    case kProtectedLibrary:
        return FAPPTYP_32BIT | FAPPTYP_DLL | FAPPTYP_PROTDLL;
    case kPhysicalDriver:
        return FAPPTYP_32BIT | FAPPTYP_PHYSDRV;
    case kVirtualDriver:
    case kVirtualDriverAlt:
    case kVxd:
        return FAPPTYP_32BIT | FAPPTYP_VIRTDRV;
    default:
        return std::nullopt;
    }
}

} // namespace pm::dos
