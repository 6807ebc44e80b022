// The icon set: ten pointers drawn in the sizes listed, the session
// category rule and the choice of an event's icon with its fallback.
#include "common/icon_pointers.h"
#include "resources/tavrel_ids.h"
#include "tavrel/common/app_fixture.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>

#include <fstream>
#include <set>

using namespace shelltest;

namespace {

class Icons : public ShellTest {
  protected:
    // The base goes first, so the anchor block and message queue exist when the pointers are
    // loaded. Every test of this fixture then finds the hPtr globals filled.
    void SetUp() override {
        ShellTest::SetUp();
        LoadIconPointers();
    }
};

TEST_F(Icons, LoadIconPointersFillsTenDistinctHandles) {
    const std::set<HPOINTER> handles = {hPtrTavrel,  hPtrEnabledEvent, hPtrOS2Full, hPtrOS2Window,
                                        hPtrDOSFull, hPtrDOSWindow,    hPtrWINOS2,  hPtrClock,
                                        hPtrWait,    hPtrNoApp};
    // Two equal handles would shrink the set to 9. A single null handle would still count as one
    // of ten, hence the second check.
    EXPECT_EQ(handles.size(), 10u);
    EXPECT_EQ(handles.count(NULLHANDLE), 0u);
}

struct SizesCase {
    unsigned id;
    std::vector<int> sizes;
};

// Needs no window or message queue: it reads the image data straight from the resources.
class PointerSizes : public ::testing::TestWithParam<SizesCase> {};

TEST_P(PointerSizes, EachImageRendersAtItsSize) {
    const SizesCase c = GetParam();
    const auto& pointers = tavrel::resources().pointers;
    // Stops the test here for an unknown id; at() below would throw.
    ASSERT_TRUE(pointers.count(c.id)) << c.id;
    std::vector<int> sizes;
    for (const pm::PointerImage& img : pointers.at(c.id)) {
        sizes.push_back(img.size);
        QByteArray data(img.data.data(), static_cast<qsizetype>(img.data.size()));
        // QBuffer works on `data` without copying it, so the array has to outlive both the buffer
        // and the reader.
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        // Takes effect only when set before read().
        reader.setScaledSize(QSize(img.size, img.size));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull())
            << c.id << " at " << img.size << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(img.size, img.size));
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                opaque += qAlpha(image.pixel(x, y)) > 0;
            }
        }
        // More than a quarter of the pixels must not be fully transparent: at size 16 that is over
        // 64 of 256, at size 40 over 400 of 1600.
        EXPECT_GT(opaque, img.size * img.size / 4)
            << c.id << " at " << img.size << " is mostly empty";
    }
    // Compares order and number as well, so a missing, extra or moved image fails even if each one
    // renders.
    EXPECT_EQ(sizes, c.sizes);
}

// Test names are built from the ids, which must therefore differ. PTR_TRASH is covered here
// although it is not among the ten handles checked above.
INSTANTIATE_TEST_SUITE_P(
    Resources, PointerSizes,
    ::testing::Values(SizesCase{PTR_TAVREL, {32}}, SizesCase{PTR_ENABLED, {32}},
                      SizesCase{PTR_OS2FULL, {16, 20, 32, 40}},
                      SizesCase{PTR_OS2WINDOW, {16, 20, 32, 40}},
                      SizesCase{PTR_DOSFULL, {16, 20, 32, 40}},
                      SizesCase{PTR_DOSWINDOW, {16, 20, 32, 40}},
                      SizesCase{PTR_WINOS2, {16, 20, 32, 40}}, SizesCase{PTR_CLOCK, {16, 32}},
                      SizesCase{PTR_WAIT, {32}}, SizesCase{PTR_NOAPP, {16, 20, 32, 40}},
                      SizesCase{PTR_TRASH, {16, 32, 40}}),
    [](const auto& p) { return "Pointer" + std::to_string(p.param.id); });

TEST_F(Icons, SessionCategoryRule) {
    // Built inside the test because the handles get their values in SetUp(). The numbers sit on
    // the edges of the rule: 14 has no icon and 15 has one, 20 has one and 21 has none.
    const std::vector<std::pair<ULONG, HPOINTER>> cases = {
        {0, hPtrOS2Full}, {1, hPtrOS2Full},        {2, hPtrOS2Window}, {3, hPtrNoApp},
        {4, hPtrDOSFull}, {7, hPtrDOSWindow},      {15, hPtrWINOS2},   {18, hPtrWINOS2},
        {20, hPtrWINOS2}, {5, NULLHANDLE},         {10, NULLHANDLE},   {14, NULLHANDLE},
        {21, NULLHANDLE}, {0xFFFFFFFF, NULLHANDLE}};
    for (const auto& [cat, icon] : cases) {
        EXPECT_EQ(SessionCategoryIcon(cat), icon) << "ProgCat " << cat;
    }
}

TEST_F(Icons, EventIconForStarPathsFollowsTheRuleWithoutFallback) {
    // Starts as TRUE so that the first check proves EventIcon writes the flag and does not just
    // leave it alone.
    BOOL fallback = TRUE;
    EXPECT_EQ(EventIcon("*", 3, &fallback), hPtrNoApp);
    EXPECT_FALSE(fallback);
    EXPECT_EQ(EventIcon("*", 0, &fallback), hPtrOS2Full);
    EXPECT_FALSE(fallback);
    // A null handle is not reported as a fallback: category 10 has no icon, yet the flag stays
    // FALSE.
    EXPECT_EQ(EventIcon("*", 10, &fallback), NULLHANDLE) << "the caller keeps its icon";
    EXPECT_FALSE(fallback);
}

TEST_F(Icons, EventIconOfAFileIsTheDesktopsAndOfAMissingOneTheFallback) {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/TOOL.EXE").toStdString();
    // The unnamed stream closes at once, so the file is on disk before its icon is asked for.
    std::ofstream(path) << "MZ";
    BOOL fallback = TRUE;
    const HPOINTER icon = EventIcon(path.c_str(), 2, &fallback);
    EXPECT_NE(icon, NULLHANDLE);
    EXPECT_NE(icon, hPtrNoApp);
    EXPECT_FALSE(fallback);
    // Also shows that the flag pointer may be null.
    EXPECT_EQ(EventIcon(path.c_str(), 2, nullptr), icon) << "shared: one handle per file";

    // Path and category stay the same and only the file goes, so the handle returned for it before
    // must not come back.
    std::remove(path.c_str());
    EXPECT_EQ(EventIcon(path.c_str(), 2, &fallback), hPtrNoApp);
    EXPECT_TRUE(fallback);
}

} // namespace
