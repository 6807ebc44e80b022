// Presentation spaces without a display: colours by index, the current
// colour, and handles that are no longer valid.
#include "pm/controls/controls_fixture.h"
#include "pm/gpi.h"

using namespace ctltest;

namespace {

// Gets a presentation space for a control, asks it for colours or draws with it, and releases it
// again. Colour queries take an index and answer an RGB value, with the default and background
// entries depending on the window's presentation parameters. The handle's validity hangs on two
// things, its release and the life of its window, and the later tests end each in turn.
class PresentationSpace : public ControlsTest {};

TEST_F(PresentationSpace, FixedColourIndexesGiveTheirRgbValues) {
    const HPS hps = WinGetPS(item(kLabel));
    ASSERT_NE(hps, NULLHANDLE);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, CLR_WHITE), 0xFFFFFF);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, CLR_BLACK), 0x000000);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, CLR_RED), 0xFF0000);
    // Minus one cannot be mistaken for a colour, as black is already 0.
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, 99), -1);
    WinReleasePS(hps);
}

TEST_F(PresentationSpace, DefaultAndBackgroundFollowThePresentationParameters) {
    pm::PresParam fg = pm::ppForeground(200, 0, 0);
    pm::PresParam bg = pm::ppBackground(1, 2, 3);
    WinSetPresParam(dlg, bg.id, static_cast<ULONG>(bg.value.size()), bg.value.data());
    WinSetPresParam(item(kLabel), fg.id, static_cast<ULONG>(fg.value.size()), fg.value.data());
    const HPS hps = WinGetPS(item(kLabel));
    // Red is the highest of the three bytes: 200 is 0xC8, which gives 0xC80000.
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, CLR_DEFAULT), 0xC80000);
    EXPECT_EQ(GpiQueryRGBColor(hps, 0, CLR_BACKGROUND), 0x010203) << "inherited from the dialog";
    WinReleasePS(hps);
}

TEST_F(PresentationSpace, TheCurrentColourStartsAsDefaultAndIsKeptUntilReleased) {
    const HPS hps = WinGetPS(item(kLabel));
    EXPECT_EQ(GpiQueryColor(hps), CLR_DEFAULT);
    EXPECT_TRUE(GpiSetColor(hps, CLR_WHITE));
    EXPECT_FALSE(GpiSetColor(hps, 99)) << "no such colour";
    // The refused index must leave the last good colour in place.
    EXPECT_EQ(GpiQueryColor(hps), CLR_WHITE);
    const POINTL to{5, 5};
    EXPECT_TRUE(GpiMove(hps, &to));
    EXPECT_EQ(GpiLine(hps, &to), GPI_OK);
    EXPECT_TRUE(WinReleasePS(hps));
    EXPECT_FALSE(WinReleasePS(hps));
    EXPECT_EQ(GpiQueryColor(hps), CLR_ERROR);
    EXPECT_EQ(GpiLine(hps, &to), GPI_ERROR);
}

TEST_F(PresentationSpace, AWindowThatIsGoneHasNone) {
    const HWND label = item(kLabel);
    const HPS hps = WinGetPS(label);
    // The space is still unreleased here, so the error below comes from the lost window alone.
    WinDestroyWindow(label);
    EXPECT_EQ(GpiQueryColor(hps), CLR_ERROR);
    EXPECT_EQ(WinGetPS(label), NULLHANDLE);
    WinReleasePS(hps);
}

} // namespace
