// Headers damaged at random: reading them must end in a type word or in a
// refusal, never in a crash or a read outside the file (run under the
// sanitizers to see the latter).
#include "exe_builders.h"
#include "test_files.h"

#include "pm/dos.h"

#include <gtest/gtest.h>

#include <random>

namespace pm::dos::test {
namespace {

TEST(AppTypeDamaged, AnyDamageEndsInATypeOrARefusal) {
    const Bytes originals[] = {
        withNewHeader(neHeader(0x0300, 1)),
        withNewHeader(lxHeader("LX", 0x0300)),
        withNewHeader(peHeader(0x20B, 0x0022, 3)),
        elfImage({.needed = {"libc.so.6", "libX11.so.6"}}),
        elfImage({.bits = 32, .bigEndian = true, .needed = {"libxcb.so.1"}}),
    };
    TempDir dir;
    const std::string path = dir / "prog.exe";
    std::mt19937 random(20240611); // fixed: a failure must be repeatable
    int refused = 0;
    for (const Bytes& original : originals) {
        for (int round = 0; round < 150; ++round) {
            Bytes b = original;
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i) {
                b[random() % b.size()] = static_cast<unsigned char>(random());
            }
            if (random() % 4 == 0) {
                b.resize(random() % b.size());
            }
            writeFile(path, b);
            ULONG flags = 0;
            const APIRET rc = DosQueryAppType((dir / "prog").c_str(), &flags);
            ASSERT_TRUE(rc == NO_ERROR || rc == ERROR_BAD_EXE_FORMAT) << "rc " << rc;
            refused += rc == ERROR_BAD_EXE_FORMAT ? 1 : 0;
        }
    }
    // The damage must have reached the checks, or the test proves nothing.
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace pm::dos::test
