// ELF programs and libraries of this system. Whether a program opens windows
// is read from the libraries its dynamic section names (DT_NEEDED): one of a
// window-system toolkit makes it a PM program, otherwise it is a text program
// that can run in a window (a terminal). Statically linked programs name no
// libraries and count as text programs.
#include "exe_image.h"

#include "pm/dos.h"

#include <utility>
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

// The file header: the class's layout, the byte order, the object type and
// where the program headers are.
struct Header {
    const Layout* layout;
    bool big;
    std::uint64_t type, phoff, phentsize, phnum;
};

std::optional<Header> readHeader(const ExeImage& image) {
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
    const bool big = ident[5] == kBig;
    const ElfReader elf(image, layout, big);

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
    return Header{&layout, big, *type, *phoff, *phentsize, *phnum};
}

struct ProgramHeaders {
    std::vector<Segment> loads;
    std::optional<Segment> dynamic;
    bool hasInterpreter = false;
};

std::optional<ProgramHeaders> readProgramHeaders(const ElfReader& elf, const Header& h) {
    ProgramHeaders out;
    for (std::uint64_t i = 0; i < h.phnum; ++i) {
        const std::uint64_t at = h.phoff + i * h.phentsize;
        if (at < h.phoff) {
            return std::nullopt; // wrapped around
        }
        const auto pType = elf.word(at);
        const auto pOffset = elf.addr(at + h.layout->pOffset);
        const auto pVaddr = elf.addr(at + h.layout->pVaddr);
        const auto pFilesz = elf.addr(at + h.layout->pFilesz);
        if (!pType || !pOffset || !pVaddr || !pFilesz) {
            return std::nullopt;
        }
        const Segment segment{*pOffset, *pVaddr, *pFilesz};
        if (*pType == kLoad) {
            out.loads.push_back(segment);
        } else if (*pType == kDynamic) {
            out.dynamic = segment;
        } else if (*pType == kInterp) {
            out.hasInterpreter = true;
        }
    }
    return out;
}

// What the dynamic section says: the libraries needed (as offsets into the
// string table), where that table is, and the flags that mark a program.
struct DynamicSection {
    std::vector<std::uint64_t> needed;
    std::optional<std::uint64_t> strTab;
    std::optional<std::uint64_t> strSize;
    std::uint64_t flags1 = 0;
};

std::optional<DynamicSection> readDynamic(const ExeImage& image, const ElfReader& elf,
                                          const Layout& layout, const Segment& dynamic) {
    DynamicSection out;
    const std::uint64_t entrySize = 2ULL * layout.word;
    if (dynamic.offset > image.size() || dynamic.filesz > image.size() - dynamic.offset) {
        return std::nullopt;
    }
    const std::uint64_t count = dynamic.filesz / entrySize;
    for (std::uint64_t i = 0; i < count && i < kMaxDynamicEntries; ++i) {
        const std::uint64_t at = dynamic.offset + i * entrySize;
        const auto tag = elf.addr(at);
        const auto value = elf.addr(at + layout.word);
        if (!tag || !value) {
            return std::nullopt;
        }
        if (*tag == kNull) {
            break;
        }
        if (*tag == kNeeded) {
            out.needed.push_back(*value);
        } else if (*tag == kStrTab) {
            out.strTab = *value;
        } else if (*tag == kStrSize) {
            out.strSize = *value;
        } else if (*tag == kFlags1) {
            out.flags1 = *value;
        }
    }
    return out;
}

// Whether one of the needed libraries is a window-system toolkit's; nothing
// when the names cannot be read.
std::optional<bool> needsGuiLibrary(const ExeImage& image, const std::vector<Segment>& loads,
                                    const DynamicSection& dyn) {
    if (!dyn.strTab) {
        return std::nullopt;
    }
    const auto tableAt = fileOffset(loads, *dyn.strTab);
    if (!tableAt) {
        return std::nullopt;
    }
    if (*tableAt >= image.size()) {
        return std::nullopt;
    }
    // Without DT_STRSZ (or with one past the end) the names may run to the
    // end of the file; cString stops there.
    std::uint64_t tableEnd = image.size();
    if (dyn.strSize && *dyn.strSize < image.size() - *tableAt) {
        tableEnd = *tableAt + *dyn.strSize;
    }
    bool gui = false;
    for (const std::uint64_t nameOffset : dyn.needed) {
        if (nameOffset >= tableEnd - *tableAt) {
            return std::nullopt;
        }
        const auto name = image.cString(*tableAt + nameOffset, tableEnd, kMaxNameLength);
        if (!name) {
            return std::nullopt;
        }
        gui = gui || isGuiLibrary(*name);
    }
    return gui;
}

} // namespace

std::optional<ULONG> elfAppType(const ExeImage& image) {
    const auto header = readHeader(image);
    if (!header) {
        return std::nullopt;
    }
    const ElfReader elf(image, *header->layout, header->big);
    const auto headers = readProgramHeaders(elf, *header);
    if (!headers) {
        return std::nullopt;
    }
    DynamicSection dyn;
    if (headers->dynamic) {
        auto read = readDynamic(image, elf, *header->layout, *headers->dynamic);
        if (!read) {
            return std::nullopt;
        }
        dyn = std::move(*read);
    }

    const bool isProgram =
        header->type == kExec || headers->hasInterpreter || (dyn.flags1 & kPieFlag) != 0;
    if (!isProgram) {
        return FAPPTYP_32BIT | FAPPTYP_DLL;
    }
    if (dyn.needed.empty()) {
        return FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT;
    }
    const auto gui = needsGuiLibrary(image, headers->loads, dyn);
    if (!gui) {
        return std::nullopt;
    }
    return FAPPTYP_32BIT | (*gui ? FAPPTYP_WINDOWAPI : FAPPTYP_WINDOWCOMPAT);
}

} // namespace pm::dos
