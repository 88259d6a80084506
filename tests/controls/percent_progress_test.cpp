// The percent bar painted for real into a bitmap: fill, text and the colour change where the
// text crosses the boundary.
#include "controls/percent_progress.h"

#include "test_window.h"

#include <gtest/gtest.h>

using namespace setup::controls;
using namespace controls_test;

namespace {

// Four distinct colours for SetColors, so every painted pixel can be attributed to the bar, the
// empty part, or text over one of them.
constexpr int kWidth = 200;
constexpr int kHeight = 24;
constexpr COLORREF kBar = RGB(200, 0, 0);
constexpr COLORREF kEmpty = RGB(255, 255, 255);
constexpr COLORREF kTextOverBar = RGB(0, 200, 0);
constexpr COLORREF kTextOverEmpty = RGB(0, 0, 200);

// The fixture creates a real progress bar, gives it a font and attaches CPercentProgress. Show
// then sets the range and position and paints the client area into the canvas, which is read back
// pixel by pixel.
class PercentProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window.hwnd, nullptr);
        progress = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 10, kWidth, kHeight,
                                   window.hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(progress, nullptr);
        // Sharp glyphs: every text pixel is exactly one of the two text colours.
        font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
        SendMessageA(progress, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        ASSERT_TRUE(bar.Attach(progress));
    }
    void TearDown() override {
        if (progress) DestroyWindow(progress);
        if (font) DeleteObject(font);
    }

    void Show(int minimum, int maximum, int position) {
        // PBM_SETRANGE32 takes the minimum in wParam and the maximum in lParam. The position is
        // set after the range, and the painting is done only after both.
        SendMessageA(progress, PBM_SETRANGE32, minimum, maximum);
        SendMessageA(progress, PBM_SETPOS, position, 0);
        SendMessageA(progress, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    }

    // Counts matches in columns fromX up to, but not including, toX, over the full height.
    int Count(COLORREF color, int fromX, int toX) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = fromX; x < toX; ++x) n += canvas.At(x, y) == color;
        return n;
    }

    TestWindow window;
    HWND progress = nullptr;
    HFONT font = nullptr;
    CPercentProgress bar;
    Canvas canvas{kWidth, kHeight};
};

TEST_F(PercentProgressTest, QuarterFilledWithSystemColours) {
    // A range of 0 to 4 at position 1 puts the boundary at 200 / 4 = 50. Without SetColors, pixels
    // 0 to 49 are in the highlight colour and pixels from 50 on are in the window colour.
    Show(0, 4, 1);
    EXPECT_EQ(canvas.At(2, 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.At(kWidth / 4 - 1, 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.At(kWidth / 4, 2), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(canvas.At(kWidth - 1, kHeight - 1), GetSysColor(COLOR_WINDOW));
    // "25%" lies on the empty part, in the highlight colour.
    EXPECT_GT(Count(GetSysColor(COLOR_HIGHLIGHT), kWidth / 4, kWidth), 0);
}

TEST_F(PercentProgressTest, FullBarShowsTextInWindowColour) {
    // At the maximum the whole bar is filled, so the text over it uses the window colour.
    Show(0, 4, 4);
    EXPECT_EQ(canvas.At(kWidth - 1, kHeight - 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(Count(GetSysColor(COLOR_WINDOW), 0, kWidth), 0);
}

TEST_F(PercentProgressTest, TextChangesColourAtTheBoundary) {
    bar.SetColors(kBar, kEmpty, kTextOverBar, kTextOverEmpty);
    // The boundary is at x 100; text left of it must be drawn only in the over-bar colour, and
    // text right of it only in the over-empty colour.
    Show(0, 100, 50);  // "50%" centred: it straddles the boundary at x 100
    const int half = kWidth / 2;
    EXPECT_GT(Count(kTextOverBar, 0, half), 0);
    EXPECT_EQ(Count(kTextOverEmpty, 0, half), 0);
    EXPECT_GT(Count(kTextOverEmpty, half, kWidth), 0);
    EXPECT_EQ(Count(kTextOverBar, half, kWidth), 0);
    EXPECT_EQ(canvas.At(0, 0), kBar);
    EXPECT_EQ(canvas.At(kWidth - 1, 0), kEmpty);
}

TEST_F(PercentProgressTest, EmptyRangeShowsAnEmptyBar) {
    bar.SetColors(kBar, kEmpty, kTextOverBar, kTextOverEmpty);
    // The range 5 to 5 is empty, so no pixel of the bar is filled and all the text is drawn over
    // the empty part.
    Show(5, 5, 5);
    EXPECT_EQ(Count(kBar, 0, kWidth), 0);
    EXPECT_GT(Count(kTextOverEmpty, 0, kWidth), 0);
}

TEST_F(PercentProgressTest, PaintsOnScreenAndSurvivesItsWindow) {
    Show(0, 10, 3);
    // UpdateWindow sends WM_PAINT straight to the window, so the control's on-screen painting path
    // runs as well as WM_PRINTCLIENT.
    UpdateWindow(progress);  // WM_PAINT through the subclass
    window.Pump();
    DestroyWindow(progress);
    // After its window is destroyed the control reports no window, and Detach can still be called;
    // the handle is cleared so TearDown skips DestroyWindow.
    progress = nullptr;
    EXPECT_EQ(bar.Window(), nullptr);
    bar.Detach();
}

}  // namespace
