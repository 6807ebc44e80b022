// ELF programs and libraries of this system. Whether a program opens windows
// is read from the libraries its dynamic section names (DT_NEEDED): one of a
// window-system toolkit makes it a PM program, otherwise it is a text program
// that can run in a window (a terminal). Statically linked programs name no
// libraries and count as text programs.
#include "exe_image.h"

#include "pm/dos.h"

#include <vector>

namespace pm::dos {
namespace {

constexpr unsigned char kClass32 = 1;
constexpr unsigned char kClass64 = 2;
constexpr unsigned char kLittle = 1;
constexpr unsigned char kBig = 2;

constexpr std::uint64_t kExec = 2; // ET_EXEC
constexpr std::uint64_t kDyn = 3;  // ET_DYN: a library or a position-independent program

constexpr std::uint64_t kLoad = 1; // PT_LOAD
constexpr std::uint64_t kDynamic = 2;
constexpr std::uint64_t kInterp = 3;

constexpr std::uint64_t kNull = 0; // DT_NULL
constexpr std::uint64_t kNeeded = 1;
constexpr std::uint64_t kStrTab = 5;
constexpr std::uint64_t kStrSize = 10;
constexpr std::uint64_t kFlags1 = 0x6ffffffb;
constexpr std::uint64_t kPieFlag = 0x08000000; // DF_1_PIE: a static position-independent program

constexpr std::size_t kMaxNameLength = 4096;
constexpr std::size_t kMaxDynamicEntries = 65536;

// Field widths and places of the two classes.
struct Layout {
    unsigned word;           // 4 or 8: addresses and offsets
    std::uint64_t phoff;     // e_phoff
    std::uint64_t phentsize; // e_phentsize; e_phnum follows it
    std::uint64_t phSize;    // smallest program header
    std::uint64_t pOffset, pVaddr, pFilesz;
};
constexpr Layout kElf32{4, 28, 42, 32, 4, 8, 16};
constexpr Layout kElf64{8, 32, 54, 56, 8, 16, 32};

struct Segment {
    std::uint64_t offset, vaddr, filesz;
};

class ElfReader {
  public:
    ElfReader(const ExeImage& image, const Layout& layout, bool big)
        : image_(image), layout_(layout), big_(big) {}

    std::optional<std::uint64_t> half(std::uint64_t at) const { return image_.uint(at, 2, big_); }
    std::optional<std::uint64_t> word(std::uint64_t at) const { return image_.uint(at, 4, big_); }
    std::optional<std::uint64_t> addr(std::uint64_t at) const {
        return image_.uint(at, layout_.word, big_);
    }

  private:
    const ExeImage& image_;
    const Layout& layout_;
    bool big_;
};

// The file offset of a virtual address, through the loadable segments.
std::optional<std::uint64_t> fileOffset(const std::vector<Segment>& loads, std::uint64_t vaddr) {
    for (const Segment& s : loads) {
        if (vaddr >= s.vaddr && vaddr - s.vaddr < s.filesz) {
            const std::uint64_t offset = s.offset + (vaddr - s.vaddr);
            return offset >= s.offset ? std::optional<std::uint64_t>(offset) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ULONG> elfAppType(const ExeImage& image) {
    unsigned char ident[16];
    if (!image.read(0, ident, sizeof ident) || !image.matches(0,
                                                              "\x7F"
                                                              "ELF",
                                                              4)) {
        return std::nullopt;
    }
    if ((ident[4] != kClass32 && ident[4] != kClass64) ||
        (ident[5] != kLittle && ident[5] != kBig)) {
        return std::nullopt;
    }
    const Layout& layout = ident[4] == kClass32 ? kElf32 : kElf64;
    const ElfReader elf(image, layout, ident[5] == kBig);

    const auto type = elf.half(16);
    const auto phoff = elf.addr(layout.phoff);
    const auto phentsize = elf.half(layout.phentsize);
    const auto phnum = elf.half(layout.phentsize + 2);
    if (!type || !phoff || !phentsize || !phnum) {
        return std::nullopt;
    }
    if (*type != kExec && *type != kDyn) {
        return std::nullopt; // object files and core dumps are not programs
    }
    if (*phnum != 0 && *phentsize < layout.phSize) {
        return std::nullopt;
    }

    std::vector<Segment> loads;
    std::optional<Segment> dynamic;
    bool hasInterpreter = false;
    for (std::uint64_t i = 0; i < *phnum; ++i) {
        const std::uint64_t at = *phoff + i * *phentsize;
        if (at < *phoff) {
            return std::nullopt; // wrapped around
        }
        const auto pType = elf.word(at);
        const auto pOffset = elf.addr(at + layout.pOffset);
        const auto pVaddr = elf.addr(at + layout.pVaddr);
        const auto pFilesz = elf.addr(at + layout.pFilesz);
        if (!pType || !pOffset || !pVaddr || !pFilesz) {
            return std::nullopt;
        }
        const Segment segment{*pOffset, *pVaddr, *pFilesz};
        if (*pType == kLoad) {
            loads.push_back(segment);
        } else if (*pType == kDynamic) {
            dynamic = segment;
        } else if (*pType == kInterp) {
            hasInterpreter = true;
        }
    }

    std::vector<std::uint64_t> needed;
    std::optional<std::uint64_t> strTab;
    std::optional<std::uint64_t> strSize;
    std::uint64_t flags1 = 0;
    if (dynamic) {
        const std::uint64_t entrySize = 2ULL * layout.word;
        if (dynamic->offset > image.size() || dynamic->filesz > image.size() - dynamic->offset) {
            return std::nullopt;
        }
        const std::uint64_t count = dynamic->filesz / entrySize;
        for (std::uint64_t i = 0; i < count && i < kMaxDynamicEntries; ++i) {
            const std::uint64_t at = dynamic->offset + i * entrySize;
            const auto tag = elf.addr(at);
            const auto value = elf.addr(at + layout.word);
            if (!tag || !value) {
                return std::nullopt;
            }
            if (*tag == kNull) {
                break;
            }
            if (*tag == kNeeded) {
                needed.push_back(*value);
            } else if (*tag == kStrTab) {
                strTab = *value;
            } else if (*tag == kStrSize) {
                strSize = *value;
            } else if (*tag == kFlags1) {
                flags1 = *value;
            }
        }
    }

    const bool isProgram = *type == kExec || hasInterpreter || (flags1 & kPieFlag) != 0;
    if (!isProgram) {
        return FAPPTYP_32BIT | FAPPTYP_DLL;
    }
    if (needed.empty()) {
        return FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT;
    }
    if (!strTab) {
        return std::nullopt;
    }
    const auto tableAt = fileOffset(loads, *strTab);
    if (!tableAt) {
        return std::nullopt;
    }
    if (*tableAt >= image.size()) {
        return std::nullopt;
    }
    // Without DT_STRSZ (or with one past the end) the names may run to the
    // end of the file; cString stops there.
    std::uint64_t tableEnd = image.size();
    if (strSize && *strSize < image.size() - *tableAt) {
        tableEnd = *tableAt + *strSize;
    }
    bool gui = false;
    for (const std::uint64_t nameOffset : needed) {
        if (nameOffset >= tableEnd - *tableAt) {
            return std::nullopt;
        }
        const auto name = image.cString(*tableAt + nameOffset, tableEnd, kMaxNameLength);
        if (!name) {
            return std::nullopt;
        }
        gui = gui || isGuiLibrary(*name);
    }
    return FAPPTYP_32BIT | (gui ? FAPPTYP_WINDOWAPI : FAPPTYP_WINDOWCOMPAT);
}

} // namespace pm::dos
