// Executable headers built byte by byte from the formats' published layouts,
// so the application type of every kind of program can be tested without
// the programs themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pm::dos::test {

using Bytes = std::vector<unsigned char>;

// Stores an unsigned value of `width` bytes at `at`, growing the image.
void put(Bytes& bytes, std::size_t at, std::uint64_t value, unsigned width, bool bigEndian = false);

// A plain DOS program: "MZ" header, relocations at 1Ch, no new header.
Bytes dosProgram();
// A DOS stub whose doubleword at 3Ch points to `newHeader`, placed at 80h.
Bytes withNewHeader(const Bytes& newHeader);
inline constexpr std::size_t kNewHeaderAt = 0x80;

// NE: the flag word at 0Ch, target system at 36h, Windows version at 3Eh.
Bytes neHeader(std::uint16_t flags, std::uint8_t targetOs, std::uint16_t windowsVersion = 0);
// LX or LE: module type word at 10h; byte order at 02h.
Bytes lxHeader(const char* signature, std::uint32_t moduleType, std::uint8_t byteOrder = 0);
// PE: "PE\0\0", the file header and an optional header of the given magic.
Bytes peHeader(std::uint16_t magic, std::uint16_t characteristics, std::uint16_t subsystem);

struct ElfSpec {
    int bits = 64;
    bool bigEndian = false;
    std::uint16_t type = 3; // ET_DYN
    bool interpreter = true;
    bool dynamic = true;
    std::vector<std::string> needed{};
    bool pieFlag = false;                // DT_FLAGS_1 with DF_1_PIE
    std::uint64_t strtabAddrShift = 0;   // added to DT_STRTAB's address
    std::uint64_t neededOffsetShift = 0; // added to every DT_NEEDED name offset
};
// An ELF file with program headers (PT_INTERP, one PT_LOAD over the whole
// file, PT_DYNAMIC) and a dynamic section naming the needed libraries.
Bytes elfImage(const ElfSpec& layout);

} // namespace pm::dos::test
