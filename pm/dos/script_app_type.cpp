// Scripts started through the interpreter their first line names. The
// system's loader reads that line only up to its buffer's size, so an
// interpreter named later than that is not found, and neither is an empty one.
#include "exe_image.h"

#include "pm/dos.h"

namespace pm::dos {
namespace {

// How much of the first line the system's loader looks at.
constexpr std::size_t kLineLimit = 256;

} // namespace

std::optional<ULONG> scriptAppType(const ExeImage& image) {
    char line[kLineLimit];
    const std::size_t n = image.size() < kLineLimit ? image.size() : kLineLimit;
    if (n < 2 || !image.read(0, line, n) || line[0] != '#' || line[1] != '!') {
        return std::nullopt;
    }
    for (std::size_t at = 2; at < n && line[at] != '\n'; ++at) {
        if (line[at] != ' ' && line[at] != '\t') {
            return FAPPTYP_32BIT | FAPPTYP_WINDOWCOMPAT;
        }
    }
    return std::nullopt;
}

} // namespace pm::dos
