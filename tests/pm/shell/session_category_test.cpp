/*
 * Checks which category defaultCategory picks for a program from its path and from the application
 * type that a query callback reports. Each table row gives a path, the callback's answer and the
 * expected category, and one test body runs them all. The callback also notes that it was called,
 * since with no program there is nothing to ask about.
 */
#include "shell/session_category.h"

#include <gtest/gtest.h>

namespace {

using namespace pm::shell;

// An empty program means none was given; an empty appType is a query that found no answer.
struct CategoryCase {
    std::optional<std::string> program;
    std::optional<ULONG> appType;
    PROGCATEGORY expected;
};

class DefaultCategory : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(DefaultCategory, FollowsTheFile) {
    bool asked = false;
    const auto query = [&](const std::string&) {
        asked = true;
        return GetParam().appType;
    };
    EXPECT_EQ(defaultCategory(GetParam().program, query), GetParam().expected)
        << GetParam().program.value_or("(none)");
    if (!GetParam().program) {
        EXPECT_FALSE(asked);
    }
}

// The ending goes before the type: go.cmd with type 3 is a text session, while a.exe with type 3
// is PM. Only the last part of the path counts, so the folder in /x.cmd/prog changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, DefaultCategory,
    ::testing::Values(CategoryCase{std::nullopt, std::nullopt, PROG_WINDOWABLEVIO},
                      CategoryCase{"/x/go.cmd", 3u, PROG_WINDOWABLEVIO},
                      CategoryCase{"/x/GO.BAT", 3u, PROG_WINDOWEDVDM},
                      CategoryCase{"/x/ED.COM", std::nullopt, PROG_WINDOWEDVDM},
                      CategoryCase{"/x.cmd/prog", 3u, PROG_PM},
                      CategoryCase{"/x/a.exe", 0x0003u, PROG_PM},
                      CategoryCase{"/x/a.exe", 0x4003u, PROG_PM},
                      CategoryCase{"/x/a.exe", 0x0002u, PROG_WINDOWABLEVIO},
                      CategoryCase{"/x/a.exe", 0x0000u, PROG_WINDOWABLEVIO},
                      CategoryCase{"/x/a.exe", 0x0001u, PROG_FULLSCREEN},
                      CategoryCase{"/x/a.exe", 0x0020u, PROG_WINDOWEDVDM},
                      CategoryCase{"/x/a.exe", 0x1000u, PROG_31_ENHSEAMLESSVDM},
                      CategoryCase{"/x/a.exe", 0x0400u, PROG_31_ENHSEAMLESSVDM},
                      CategoryCase{"/x/unreadable", std::nullopt, PROG_PM}));

} // namespace
