// The application type read from every kind of executable header, built from
// the formats' published layouts: one table row per kind and per damage a
// header can have.
#include "exe_builders.h"
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace pm::dos::test {
namespace {

// The image is built by a function so that its bytes are made when the row's test runs. The name
// also becomes the test's name, so it must be unique and consist of letters, digits and
// underscores.
struct HeaderCase {
    const char* name;
    std::function<Bytes()> build;
    std::optional<ULONG> expected; // nullopt: the query must fail
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

// Works on its own copy. The size must be below the current one to cut anything; a larger one
// would pad with zeros.
Bytes truncated(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// The flag word holds the application type in its 0x0700 bits: 0x0302 gives 0x0300, a PM program,
// and the low 2 changes nothing. 0x0A00 is 0x0800 for a family application plus 0x0200 for
// windowable. With 0x8000 set the file is a library, and the type bits no longer count: 0x8300
// yields FAPPTYP_DLL alone. The version matters to the Windows targets, 2 and 4.
Bytes ne(std::uint16_t flags, std::uint8_t target, std::uint16_t version = 0) {
    return withNewHeader(neHeader(flags, target, version));
}
// The module kind and the window type share this doubleword: 0x0300 is a PM program, 0x8000 a
// library, 0x18000 a protected library, 0x20000 and 0x28000 the physical and virtual drivers. A
// kind or a window type outside the known values, such as 0x10000 or 0x0500, must be refused.
Bytes lx(std::uint32_t moduleType) {
    return withNewHeader(lxHeader("LX", moduleType));
}
// The bytes are taken as they are, with no terminator or newline added. For the scripts the limit
// is 256 bytes: "#!" and 254 blanks fill them, so the interpreter starts at offset 256 and is not
// seen. With 253 blanks its first character is the last byte inside, and that is enough.
Bytes text(const std::string& t) {
    return Bytes(t.begin(), t.end());
}
// Lets a row name just the fields in which its image differs from the defaults of ElfSpec.
Bytes elf(ElfSpec layout) {
    return elfImage(layout);
}

// Rows are independent of each other, and a damaged row changes one thing in an otherwise good
// image, so a refusal can be traced to that change. For PE, subsystems 2 and 3 are accepted while
// 1 and 10 are refused; 0x2000 in the characteristics makes a library, as in 0x2102, and without
// the 0x0002 bit, as in 0x0100, the image is not executable.
const HeaderCase kCases[] = {
    // DOS
    {"dos_program", [] { return dosProgram(); }, FAPPTYP_DOS},
    {"dos_zm_signature",
     [] {
         // DOS accepts the two signature letters in either order.
         Bytes b = dosProgram();
         b[0] = 'Z';
         b[1] = 'M';
         return b;
     },
     FAPPTYP_DOS},
    {"dos_new_header_pointer_past_end",
     [] {
         // The pointer at 3Ch leads far outside the file, so there is no newer header to read.
         // That leaves a plain DOS program, not a refusal.
         Bytes b = withNewHeader(neHeader(0x0300, 1));
         put(b, 0x3C, 0xFFFFFF00, 4);
         return b;
     },
     FAPPTYP_DOS},
    {"dos_header_cut_short", [] { return truncated(dosProgram(), 0x10); }, std::nullopt},
    // NE, OS/2 1.x
    {"ne_os2_not_windowable", [] { return ne(0x0100, 1); }, FAPPTYP_NOTWINDOWCOMPAT},
    {"ne_os2_windowable", [] { return ne(0x0200, 1); }, FAPPTYP_WINDOWCOMPAT},
    {"ne_os2_pm", [] { return ne(0x0302, 1); }, FAPPTYP_WINDOWAPI},
    {"ne_os2_type_not_specified", [] { return ne(0x0000, 1); }, FAPPTYP_NOTSPEC},
    {"ne_unknown_target_read_as_os2", [] { return ne(0x0300, 0); }, FAPPTYP_WINDOWAPI},
    {"ne_os2_family_app", [] { return ne(0x0A00, 1); }, FAPPTYP_BOUND | FAPPTYP_WINDOWCOMPAT},
    {"ne_os2_library", [] { return ne(0x8300, 1); }, FAPPTYP_DLL},
    {"ne_undefined_app_type", [] { return ne(0x0700, 1); }, std::nullopt},
    {"ne_dos4_target", [] { return ne(0x0300, 3); }, std::nullopt},
    {"ne_header_cut_short", [] { return truncated(ne(0x0300, 1), kNewHeaderAt + 0x30); },
     std::nullopt},
    // NE, Windows
    {"ne_windows_31", [] { return ne(0x0300, 2, 0x030A); }, FAPPTYP_WINDOWSPROT31},
    {"ne_windows_30", [] { return ne(0x0300, 2, 0x0300); }, FAPPTYP_WINDOWSPROT31},
    {"ne_windows386_31", [] { return ne(0x0300, 4, 0x030A); }, FAPPTYP_WINDOWSPROT31},
    {"ne_windows_2_protected_only", [] { return ne(0x0308, 2, 0x0203); }, FAPPTYP_WINDOWSPROT},
    {"ne_windows_2_real_mode", [] { return ne(0x0300, 2, 0x0203); }, FAPPTYP_WINDOWSREAL},
    {"ne_windows_library", [] { return ne(0x8300, 2, 0x030A); }, FAPPTYP_DLL},
    // LX and LE
    {"lx_not_windowable", [] { return lx(0x0100); }, FAPPTYP_32BIT | FAPPTYP_NOTWINDOWCOMPAT},
    {"lx_windowable", [] { return lx(0x0200); }, FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"lx_pm", [] { return lx(0x0300); }, FAPPTYP_32BIT | FAPPTYP_WINDOWAPI},
    {"lx_type_not_specified", [] { return lx(0x0000); }, FAPPTYP_32BIT},
    {"lx_library", [] { return lx(0x8000 | 0x0004); }, FAPPTYP_32BIT | FAPPTYP_DLL},
    {"lx_protected_library", [] { return lx(0x18000); },
     FAPPTYP_32BIT | FAPPTYP_DLL | FAPPTYP_PROTDLL},
    {"lx_physical_driver", [] { return lx(0x20000); }, FAPPTYP_32BIT | FAPPTYP_PHYSDRV},
    {"lx_virtual_driver", [] { return lx(0x28000); }, FAPPTYP_32BIT | FAPPTYP_VIRTDRV},
    {"lx_unknown_module_kind", [] { return lx(0x10000); }, std::nullopt},
    {"lx_undefined_api_bits", [] { return lx(0x0500); }, std::nullopt},
    {"lx_big_endian", [] { return withNewHeader(lxHeader("LX", 0x0300, 1)); }, std::nullopt},
    {"lx_cut_before_module_type", [] { return truncated(lx(0x0300), kNewHeaderAt + 0x12); },
     std::nullopt},
    {"le_pm", [] { return withNewHeader(lxHeader("LE", 0x0300)); },
     FAPPTYP_32BIT | FAPPTYP_WINDOWAPI},
    {"le_windows_vxd", [] { return withNewHeader(lxHeader("LE", 0x38000)); },
     FAPPTYP_32BIT | FAPPTYP_VIRTDRV},
    // PE
    {"pe32_gui", [] { return withNewHeader(peHeader(0x10B, 0x0102, 2)); }, FAPPTYP_WINDOWSPROT31},
    {"pe32plus_console", [] { return withNewHeader(peHeader(0x20B, 0x0022, 3)); },
     FAPPTYP_WINDOWSPROT31},
    {"pe_dll", [] { return withNewHeader(peHeader(0x10B, 0x2102, 2)); }, FAPPTYP_DLL},
    {"pe_native_driver", [] { return withNewHeader(peHeader(0x20B, 0x0022, 1)); }, std::nullopt},
    {"pe_efi_application", [] { return withNewHeader(peHeader(0x20B, 0x0022, 10)); }, std::nullopt},
    {"pe_not_an_executable_image", [] { return withNewHeader(peHeader(0x10B, 0x0100, 2)); },
     std::nullopt},
    {"pe_unknown_optional_magic", [] { return withNewHeader(peHeader(0x107, 0x0102, 2)); },
     std::nullopt},
    {"pe_cut_after_file_header",
     [] { return truncated(withNewHeader(peHeader(0x10B, 0x0102, 2)), kNewHeaderAt + 24); },
     std::nullopt},
    // ELF
    {"elf64_program_without_gui",
     [] {
         return elf({.needed = {"libc.so.6", "libm.so.6"}});
     },
     FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"elf64_program_with_x11",
     [] {
         return elf({.needed = {"libc.so.6", "libX11.so.6"}});
     },
     FAPPTYP_32BIT | FAPPTYP_WINDOWAPI},
    {"elf32_exec_with_xcb",
     [] {
         // Type 2 is a fixed-address executable; the 32-bit layout has its own header offsets and
         // word size, so it needs rows of its own.
         return elf({.bits = 32, .type = 2, .needed = {"libxcb.so.1", "libc.so.6"}});
     },
     FAPPTYP_32BIT | FAPPTYP_WINDOWAPI},
    {"elf64_big_endian_with_qt_widgets",
     [] { return elf({.bigEndian = true, .needed = {"libQt5Widgets.so.5"}}); },
     FAPPTYP_32BIT | FAPPTYP_WINDOWAPI},
    {"elf32_big_endian_without_gui",
     [] { return elf({.bits = 32, .bigEndian = true, .needed = {"libc.so.6"}}); },
     FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"elf_static_exec", [] { return elf({.type = 2, .interpreter = false, .dynamic = false}); },
     FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"elf_static_pie", [] { return elf({.interpreter = false, .pieFlag = true}); },
     FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"elf_shared_library_linked_to_x11",
     [] { return elf({.interpreter = false, .needed = {"libX11.so.6"}}); },
     FAPPTYP_32BIT | FAPPTYP_DLL},
    {"elf32_shared_library", [] { return elf({.bits = 32, .interpreter = false}); },
     FAPPTYP_32BIT | FAPPTYP_DLL},
    {"elf_relocatable_object", [] { return elf({.type = 1}); }, std::nullopt},
    {"elf_unknown_class",
     [] {
         // Byte 4 of the identification is the class: 1 for 32-bit, 2 for 64-bit. With 3 the
         // layout of the rest is unknown.
         Bytes b = elf({});
         b[4] = 3;
         return b;
     },
     std::nullopt},
    {"elf_string_table_outside_segments",
     [] { return elf({.needed = {"libX11.so.6"}, .strtabAddrShift = 0x100000}); }, std::nullopt},
    {"elf_name_past_string_table",
     [] { return elf({.needed = {"libX11.so.6"}, .neededOffsetShift = 0x1000}); }, std::nullopt},
    {"elf_program_headers_past_end",
     [] {
         // Huge, yet still positive as a signed 64-bit offset, so a test for negative values would
         // not catch it; it has to be compared with the file size.
         Bytes b = elf({.needed = {"libX11.so.6"}});
         put(b, 32, 0x7FFFFFFFFFFFFF00, 8); // e_phoff
         return b;
     },
     std::nullopt},
    {"elf_cut_in_dynamic_section",
     [] {
         // The dynamic section comes last in the image, with 16 bytes per entry here. Cutting 20
         // bytes takes the closing null entry and the last 4 bytes of the string table size before
         // it.
         const Bytes whole = elf({.needed = {"libX11.so.6"}});
         return truncated(whole, whole.size() - 20);
     },
     std::nullopt},
    // Neither
    {"empty_file", [] { return Bytes{}; }, std::nullopt},
    // Scripts: text programs that run in a terminal, like their interpreters
    {"shell_script", [] { return text("#!/bin/sh\necho hello\n"); },
     FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"script_blank_before_interpreter", [] { return text("#! \t/usr/bin/env python3\n"); },
     FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"script_line_only", [] { return text("#!/bin/sh"); }, FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"script_naming_no_interpreter", [] { return text("#!   \n/bin/sh\n"); }, std::nullopt},
    {"script_marker_alone", [] { return text("#!"); }, std::nullopt},
    {"script_interpreter_past_first_256_bytes",
     [] { return text("#!" + std::string(254, ' ') + "/bin/sh\n"); }, std::nullopt},
    {"script_interpreter_within_first_256_bytes",
     [] { return text("#!" + std::string(253, ' ') + "/bin/sh\n"); },
     FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT},
    {"text_without_marker", [] { return text("echo hello\n"); }, std::nullopt},
};

// Each row gets a fixture and folder of its own, so no PROG.EXE of another row can be read by
// mistake.
class AppTypeHeader : public testing::TestWithParam<HeaderCase> {
  protected:
    TempDir dir;
};

TEST_P(AppTypeHeader, ReadsTheTypeWordFromTheHeader) {
    const HeaderCase& c = GetParam();
    // Written with the extension but asked for without it, so every row also passes through the
    // extension search.
    writeFile(dir / "PROG.EXE", c.build(), 0755);
    // A value that no row expects: a success that forgets to set the flags shows up as well as a
    // failure that touches them.
    ULONG flags = 0xDEADBEEF;
    const APIRET rc = DosQueryAppType((dir / "PROG").c_str(), &flags);
    // A refusal must carry this one code. A file that was not found at all would give another
    // error and fail the row.
    if (c.expected) {
        ASSERT_EQ(rc, NO_ERROR);
        EXPECT_EQ(flags, *c.expected) << std::hex << "got 0x" << flags;
    } else {
        EXPECT_EQ(rc, ERROR_BAD_EXE_FORMAT);
        EXPECT_EQ(flags, 0xDEADBEEF) << "a failed query leaves the flags alone";
    }
}

// The rows are read from kCases, so a new row becomes a test with no further change.
INSTANTIATE_TEST_SUITE_P(Kinds, AppTypeHeader, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace pm::dos::test
