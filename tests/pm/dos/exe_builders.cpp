/*
 * Builds small executable images in memory for the tests: plain DOS programs, NE, LX, LE and PE
 * headers, and ELF files. Every number goes through one writer that handles width and byte order
 * and lengthens the buffer when needed. The NE, LX and PE builders return a bare header, which has
 * to be wrapped behind a DOS header before it forms a file. The ELF builder makes a whole file and
 * works out all offsets before it writes, since its parts refer to each other.
 */
#include "exe_builders.h"

namespace pm::dos::test {

// Writes the low width bytes of value, at most 8. 0x0102 in two bytes is stored as 02 01, or as 01
// 02 when bigEndian is set. Writing past the end lengthens the buffer with zeros.
void put(Bytes& bytes, std::size_t at, std::uint64_t value, unsigned width, bool bigEndian) {
    if (bytes.size() < at + width) {
        bytes.resize(at + width);
    }
    for (unsigned i = 0; i < width; ++i) {
        const unsigned shift = 8 * (bigEndian ? width - 1 - i : i);
        bytes[at + i] = static_cast<unsigned char>(value >> shift);
    }
}

namespace {

// Writes the characters alone, with no terminator.
void putText(Bytes& bytes, std::size_t at, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        put(bytes, at + i, static_cast<unsigned char>(text[i]), 1);
    }
}

// The sizes describe a file of one page with 0x80 bytes used, and a header of 4 paragraphs of 16
// bytes, which is the 0x40 allocated here.
Bytes dosHeader(std::uint16_t relocationsAt) {
    Bytes b(0x40, 0);
    putText(b, 0, "MZ");
    put(b, 0x02, 0x80, 2);          // bytes on the last page
    put(b, 0x04, 1, 2);             // pages
    put(b, 0x08, 4, 2);             // header paragraphs
    put(b, 0x18, relocationsAt, 2); // relocation table
    return b;
}

} // namespace

Bytes dosProgram() {
    // A relocation table at 1Ch, below 40h, marks an old-style header in which the doubleword at
    // 3Ch has no meaning.
    Bytes b = dosHeader(0x1C);
    // Code right after the header, as a small DOS program has it: the
    // doubleword at 3Ch is part of it, not a pointer.
    put(b, 0x3C, 0x21CD4CB4, 4); // mov ah,4Ch / int 21h
    // Filled with NOPs up to the 0x80 bytes that the header declares.
    b.resize(0x80, 0x90);
    return b;
}

Bytes withNewHeader(const Bytes& newHeader) {
    // A relocation table at 40h tells the reader that 3Ch holds a pointer. The gap up to
    // kNewHeaderAt is zeroed, so the new header starts exactly where the pointer says.
    Bytes b = dosHeader(0x40);
    put(b, 0x3C, kNewHeaderAt, 4);
    b.resize(kNewHeaderAt, 0);
    b.insert(b.end(), newHeader.begin(), newHeader.end());
    return b;
}

Bytes neHeader(std::uint16_t flags, std::uint8_t targetOs, std::uint16_t windowsVersion) {
    Bytes b(0x40, 0);
    putText(b, 0, "NE");
    put(b, 0x02, 5, 1); // linker version
    put(b, 0x0C, flags, 2);
    put(b, 0x1C, 1, 2);    // one segment
    put(b, 0x22, 0x40, 2); // segment table right after the header
    put(b, 0x36, targetOs, 1);
    // The major version is in the high byte: 0x030A is 3.10. This is the last word of the
    // 0x40-byte header.
    put(b, 0x3E, windowsVersion, 2);
    return b;
}

// The signature needs at least two characters. byteOrder only fills in its field; the numbers are
// stored low byte first whatever it says.
Bytes lxHeader(const char* signature, std::uint32_t moduleType, std::uint8_t byteOrder) {
    Bytes b(0xC4, 0);
    putText(b, 0, std::string(signature, 2));
    put(b, 0x02, byteOrder, 1);
    put(b, 0x08, 2, 2); // 80386
    put(b, 0x0A, 1, 2); // OS/2
    put(b, 0x10, moduleType, 4);
    put(b, 0x28, 4096, 4); // page size
    return b;
}

Bytes peHeader(std::uint16_t magic, std::uint16_t characteristics, std::uint16_t subsystem) {
    const bool plus = magic == 0x20B;
    // The optional header is 240 bytes for PE32+ and 224 for PE32. The 24 bytes before it are the
    // signature and the file header; the subsystem is at offset 68 in both forms.
    const std::uint16_t optionalSize = plus ? 240 : 224;
    Bytes b(24 + optionalSize, 0);
    // The explicit length keeps the two zero bytes, which would otherwise end the string after
    // "PE".
    putText(b, 0, std::string("PE\0\0", 4));
    put(b, 4, plus ? 0x8664 : 0x14C, 2); // machine
    put(b, 6, 1, 2);                     // sections
    put(b, 20, optionalSize, 2);
    put(b, 22, characteristics, 2);
    put(b, 24, magic, 2);
    put(b, 24 + 68, subsystem, 2);
    return b;
}

Bytes elfImage(const ElfSpec& layout) {
    const bool is64 = layout.bits == 64;
    const bool big = layout.bigEndian;
    const unsigned word = is64 ? 8 : 4;
    const std::size_t ehsize = is64 ? 64 : 52;
    const std::size_t phentsize = is64 ? 56 : 32;
    const std::uint64_t base = 0x400000;

    const std::string interp = "/lib/ld-test.so";
    // Offset 0 is the empty name, so the first library starts at 1. After "libc.so.6", nine
    // characters and a terminator, the next one starts at 11.
    std::string strtab(1, '\0');
    std::vector<std::uint64_t> nameOffsets;
    for (const std::string& name : layout.needed) {
        nameOffsets.push_back(strtab.size());
        strtab += name;
        strtab += '\0';
    }

    // The loadable segment is always there; the other two headers are optional. The count must
    // match the programHeader calls below.
    const std::size_t phnum = 1 + (layout.interpreter ? 1 : 0) + (layout.dynamic ? 1 : 0);
    const std::size_t interpAt = ehsize + phnum * phentsize;
    const std::size_t strtabAt = interpAt + interp.size() + 1;
    // Rounded up to a multiple of 8. A 64-bit image with three headers and just libX11.so.6 has
    // its names at 248, ending at 261, so the dynamic section starts at 264.
    const std::size_t dynamicAt = (strtabAt + strtab.size() + 7) & ~std::size_t{7};
    struct Entry {
        std::uint64_t tag, value;
    };
    std::vector<Entry> entries;
    for (const std::uint64_t off : nameOffsets) {
        entries.push_back({1, off + layout.neededOffsetShift});
    }
    // This entry holds an address, not a file offset, so a reader must map it back through the
    // loadable segment. A large strtabAddrShift moves it outside that segment.
    entries.push_back({5, base + strtabAt + layout.strtabAddrShift});
    entries.push_back({10, strtab.size()});
    if (layout.pieFlag) {
        // The flag that marks a position-independent executable. Without it, a static one has no
        // interpreter and looks like a shared library.
        entries.push_back({0x6ffffffb, 0x08000000});
    }
    // The null entry ends the list, so it must come last.
    entries.push_back({0, 0});
    const std::size_t dynamicSize = entries.size() * 2 * word;
    const std::size_t fileSize = dynamicAt + dynamicSize;

    Bytes b(fileSize, 0);
    const unsigned char ident[] = {0x7F,
                                   'E',
                                   'L',
                                   'F',
                                   static_cast<unsigned char>(is64 ? 2 : 1),
                                   static_cast<unsigned char>(big ? 2 : 1),
                                   1};
    for (std::size_t i = 0; i < sizeof ident; ++i) {
        b[i] = ident[i];
    }
    put(b, 16, layout.type, 2, big);
    put(b, 18, is64 ? 62 : 3, 2, big); // x86-64 / i386
    put(b, 20, 1, 4, big);
    // The entry address before this field is 4 or 8 bytes wide, so the offsets from here on differ
    // between the classes.
    put(b, is64 ? 32 : 28, ehsize, word, big); // e_phoff
    put(b, is64 ? 52 : 40, ehsize, 2, big);    // e_ehsize
    put(b, is64 ? 54 : 42, phentsize, 2, big);
    put(b, is64 ? 56 : 44, phnum, 2, big);

    std::size_t ph = ehsize;
    // Each call fills the next slot and moves ph on, so the order of calls is the order in the
    // file. The flags come second in a 64-bit header but after the sizes in a 32-bit one.
    const auto programHeader = [&](std::uint32_t type, std::uint64_t offset, std::uint64_t size) {
        put(b, ph, type, 4, big);
        if (is64) {
            put(b, ph + 4, 4, 4, big); // flags
            put(b, ph + 8, offset, 8, big);
            put(b, ph + 16, base + offset, 8, big);
            put(b, ph + 24, base + offset, 8, big);
            put(b, ph + 32, size, 8, big);
            put(b, ph + 40, size, 8, big);
        } else {
            put(b, ph + 4, offset, 4, big);
            put(b, ph + 8, base + offset, 4, big);
            put(b, ph + 12, base + offset, 4, big);
            put(b, ph + 16, size, 4, big);
            put(b, ph + 20, size, 4, big);
            put(b, ph + 24, 4, 4, big);
        }
        ph += phentsize;
    };
    if (layout.interpreter) {
        programHeader(3, interpAt, interp.size() + 1);
    }
    // One segment maps the whole file from offset 0, which makes every address simply base plus
    // file offset.
    programHeader(1, 0, fileSize);
    // When this is off, the entries are still written below, but no program header leads to them.
    if (layout.dynamic) {
        programHeader(2, dynamicAt, dynamicSize);
    }
    for (std::size_t i = 0; i < interp.size(); ++i) {
        b[interpAt + i] = static_cast<unsigned char>(interp[i]);
    }
    for (std::size_t i = 0; i < strtab.size(); ++i) {
        b[strtabAt + i] = static_cast<unsigned char>(strtab[i]);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        put(b, dynamicAt + i * 2 * word, entries[i].tag, word, big);
        put(b, dynamicAt + i * 2 * word + word, entries[i].value, word, big);
    }
    return b;
}

} // namespace pm::dos::test
