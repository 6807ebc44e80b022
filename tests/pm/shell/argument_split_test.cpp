/*
 * Checks how splitArguments cuts a line of parameters into words: blanks separate, quotes join
 * what they enclose and vanish, and a quote left open gives no result at all. One table pairs
 * texts with their words, and a second test lists the refused texts.
 */
#include "shell/argument_split.h"

#include <gtest/gtest.h>

namespace {

using pm::shell::splitArguments;
using Words = std::vector<std::string>;

struct SplitCase {
    const char* text;
    Words words;
};

class SplitArguments : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitArguments, GivesTheWords) {
    const auto words = splitArguments(GetParam().text);
    // A text without words still has a value, the empty list; no value means refusal.
    ASSERT_TRUE(words.has_value()) << GetParam().text;
    EXPECT_EQ(*words, GetParam().words) << GetParam().text;
}

// Quotes do not end a word: 'it''s' gives its, while an empty pair gives an empty word.
INSTANTIATE_TEST_SUITE_P(
    Quoting, SplitArguments,
    ::testing::Values(
        SplitCase{"", {}}, SplitCase{" \t ", {}}, SplitCase{"/DOS", {"/DOS"}},
        SplitCase{"  a   b\tc\n", {"a", "b", "c"}},
        SplitCase{"\"two words\" three", {"two words", "three"}},
        SplitCase{"'it''s' x", {"its", "x"}}, SplitCase{"'a \"b\" c'", {"a \"b\" c"}},
        SplitCase{"\"a 'b' c\"", {"a 'b' c"}}, SplitCase{"pre\"fix mid\"post", {"prefix midpost"}},
        SplitCase{"\"\" x ''", {"", "x", ""}}, SplitCase{"say \\\"hi\\\"", {"say", "\"hi\""}},
        SplitCase{"\"in \\\"quotes\\\"\"", {"in \"quotes\""}}, SplitCase{"it\\'s", {"it's"}},
        // Backslashes of DOS paths stay as they are.
        SplitCase{"C:\\DATA\\FILE.TXT /Q", {"C:\\DATA\\FILE.TXT", "/Q"}},
        SplitCase{"\\\\SERVER\\SHARE C:\\TEMP\\", {"\\\\SERVER\\SHARE", "C:\\TEMP\\"}},
        SplitCase{"'C:\\My Files\\'", {"C:\\My Files\\"}},
        // Nothing a shell would act on.
        SplitCase{"$HOME *.txt a;b |c >d `e`", {"$HOME", "*.txt", "a;b", "|c", ">d", "`e`"}}));

TEST(SplitArgumentsRefuses, AnOpenQuote) {
    // In the text ending with a backslash and a quote, that quote is escaped and closes nothing.
    for (const char* text :
         {"\"open", "'open", "a \"b c", "ok 'x' 'y", "\"escaped at end\\\"", "\"", "'"}) {
        EXPECT_FALSE(splitArguments(text).has_value()) << text;
    }
}

} // namespace
