// The raised and sunken frames, as pixels: the left and top edges one pixel
// outside the static in colour A, the right edge outside and the bottom edge
// on its bottom row in colour B, drawn over the static's own painting.
#include "common/frame_controls.h"
#include "common/trash_can.h"
#include "dialogs/about_box.h"
#include "pm/drag.h"
#include "resources/tavrel_ids.h"
#include "tavrel/common/app_fixture.h"

using namespace shelltest;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Checks the frame around child `hwnd` of the top-level window in `img`.
void expectFrame(const QImage& img, HWND hwnd, const QColor& a, const QColor& b) {
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    SWP parent;
    WinQueryWindowPos(WinQueryWindow(hwnd, QW_PARENT), &parent);
    // The static's pixels in the top-level's top-left coordinates.
    const int left = swp.x;
    const int right = swp.x + swp.cx - 1;
    const int bottom = parent.cy - swp.y - 1;
    const int top = bottom - swp.cy + 1;
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    struct Probe {
        int x;
        int y;
        QColor color;
        const char* where;
    };
    const Probe probes[] = {
        {left - 1, midY, a, "left edge, one pixel outside"},
        {left - 1, top - 1, a, "top-left corner"},
        {midX, top - 1, a, "top edge, one pixel outside"},
        {right + 1, top - 1, b, "top-right corner"},
        {right + 1, midY, b, "right edge, one pixel outside"},
        {midX, bottom, b, "bottom edge, on the bottom row"},
        {left, bottom, b, "bottom edge's end on the first column"},
        {left - 1, bottom, a, "left edge's lower end"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(QColor(img.pixel(p.x, p.y)), p.color)
            << p.where << " at (" << p.x << ", " << p.y << ")";
    }
}

class Frames : public ShellTest {};

TEST_F(Frames, TheAboutBoxsProductNameAndLowerBoxAreSunken) {
    driver.then([] {
        const HWND box = pm::testing::Driver::activeModal();
        const QImage img = widgetOf(box)->grab().toImage();
        ASSERT_FALSE(img.isNull());
        expectFrame(img, WinWindowFromID(box, ID_ABOUT_PRODUCT), kBlack, kWhite);
        expectFrame(img, WinWindowFromID(box, ID_ABOUT_FRAME), kBlack, kWhite);
        // The product name is drawn in its dark red.
        const QImage name = widgetOf(WinWindowFromID(box, ID_ABOUT_PRODUCT))->grab().toImage();
        int red = 0;
        for (int y = 0; y < name.height(); ++y) {
            for (int x = 0; x < name.width(); ++x) {
                red += QColor(name.pixel(x, y)) == QColor(200, 0, 0);
            }
        }
        EXPECT_GT(red, 20) << "no text in RGB (200, 0, 0)";
    });
    driver.click(DID_OK);
    WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, AboutControl, NULLHANDLE, DLG_ABOUT, nullptr);
}

struct FrameCase {
    const char* name;
    void (*frame)(HWND);
    QColor a;
    QColor b;
};

class FrameLook : public ShellTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameLook, EdgesInTheirColoursOverTheStaticsOwnPainting) {
    const FrameCase c = GetParam();
    const HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 120, 60,
                                       NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    // A static that fills itself green and writes at its bottom: the frame
    // must lie over both.
    const HWND label =
        WinCreateWindow(frame, WC_STATIC, "gggg", WS_VISIBLE | SS_TEXT | DT_CENTER | DT_BOTTOM, 10,
                        12, 80, 30, frame, HWND_TOP, 2, nullptr, nullptr);
    pm::PresParam bg = pm::ppBackground(0, 160, 0);
    WinSetPresParam(label, bg.id, 4, bg.value.data());
    c.frame(label);
    const QImage img = widgetOf(frame)->grab().toImage();
    expectFrame(img, label, c.a, c.b);
    // Inside, the static's own painting is left alone.
    EXPECT_EQ(QColor(img.pixel(12, 60 - 12 - 15)), QColor(0, 160, 0));
    WinDestroyWindow(frame);
}

INSTANTIATE_TEST_SUITE_P(Procedures, FrameLook,
                         ::testing::Values(FrameCase{"Sunken", SinkStatic, kBlack, kWhite},
                                           FrameCase{"Raised", RaiseStatic, kWhite, kBlack}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Frames, TheProceduresAnswerZeroAndLeaveTheTextToTheStatic) {
    const HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 120, 60,
                                       NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    const HWND label = WinCreateWindow(frame, WC_STATIC, "", WS_VISIBLE | SS_TEXT, 10, 12, 80, 30,
                                       frame, HWND_TOP, 2, nullptr, nullptr);
    SinkStatic(label);
    EXPECT_EQ(WinSetWindowText(label, "F1=Help"), TRUE);
    char text[20];
    WinQueryWindowText(label, sizeof(text), text);
    EXPECT_STREQ(text, "F1=Help");
    EXPECT_EQ(WinSendMsg(label, WM_SETICON, MPFROMLONG(5), MPVOID), nullptr)
        << "0 whatever the static answered";
    WinDestroyWindow(frame);
}

// Only the trash can takes a record dragged out of the editor: a sunken
// static elsewhere (the main panel's help line behind the editor) refuses it,
// and a drop there deletes nothing.
int trashDrops = 0;

TEST_F(Frames, ASunkenStaticIsNoTrashCan) {
    const HWND frame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 120, 60,
                                       NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    const HWND label = WinCreateWindow(frame, WC_STATIC, "F1=Help", WS_VISIBLE | SS_TEXT, 10, 12,
                                       80, 30, frame, HWND_TOP, 2, nullptr, nullptr);
    SinkStatic(label);
    trashDrops = 0;
    pfnTrashDrop = [] { ++trashDrops; };
    DraggingFromWithinContainer = TRUE;
    const PDRAGINFO drag = DrgAllocDraginfo(1);
    ASSERT_NE(drag, nullptr);
    const MRESULT reply = WinSendMsg(label, DM_DRAGOVER, MPFROMP(drag), MPFROM2SHORT(4, 4));
    EXPECT_NE(SHORT1FROMMR(reply), DOR_DROP);
    WinSendMsg(label, DM_DROP, MPFROMP(drag), MPFROM2SHORT(4, 4));
    EXPECT_EQ(trashDrops, 0);
    EXPECT_TRUE(DraggingFromWithinContainer) << "the editor's drag goes on";
    DrgFreeDraginfo(drag);
    ResetTrashCanState();
    WinDestroyWindow(frame);
}

} // namespace
