// The shade a named text colour takes to read on the background it is drawn
// on: unchanged where it already reads, else lighter on dark backgrounds and
// darker on light ones, in the same hue.
#include "qt/readable_colors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ShadeCase {
    const char* name;
    QColor wanted;
    QColor background;
    bool unchanged;
};

class ReadableShade : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(ReadableShade, ReadsAtLevelAaAndKeepsTheHue) {
    const ShadeCase& c = GetParam();
    const QColor shade = pm::qt::readableShade(c.wanted, c.background);
    EXPECT_GE(pm::qt::contrastRatio(shade, c.background), pm::qt::kReadableContrast);
    if (c.unchanged) {
        EXPECT_EQ(shade, c.wanted);
        return;
    }
    EXPECT_NE(shade, c.wanted);
    if (c.wanted.hslSaturation() > 0 && shade.hslSaturation() > 0) {
        EXPECT_LE(std::abs(shade.hslHue() - c.wanted.hslHue()), 2) << shade.name().toStdString();
    }
    // The shade moves away from the background, and no further than needed.
    const bool darkBackground = c.background.lightnessF() < 0.5;
    EXPECT_EQ(shade.lightnessF() > c.wanted.lightnessF(), darkBackground);
    EXPECT_LT(pm::qt::contrastRatio(shade, c.background), 6.0) << "shaded further than needed";
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ReadableShade,
    ::testing::Values(
        ShadeCase{"RedOnLightGrey", QColor(200, 0, 0), QColor(0xef, 0xef, 0xef), true},
        ShadeCase{"RedOnDarkGrey", QColor(200, 0, 0), QColor(0x35, 0x35, 0x35), false},
        ShadeCase{"BlackOnDarkGrey", QColor(0, 0, 0), QColor(0x35, 0x35, 0x35), false},
        ShadeCase{"LightGreyOnWhite", QColor(0xee, 0xee, 0xec), QColor(Qt::white), false},
        ShadeCase{"SelectionBlueUnderWhite", QColor(0x30, 0x8c, 0xc6), QColor(Qt::white), false},
        ShadeCase{"WhiteOnBlack", QColor(Qt::white), QColor(Qt::black), true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(ContrastRatio, RunsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(pm::qt::contrastRatio(Qt::white, Qt::white), 1.0);
    EXPECT_NEAR(pm::qt::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(pm::qt::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

} // namespace
