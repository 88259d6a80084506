// Pictures drawn into a memory image whose pixels the test reads back; the bitmaps come from
// the test program's own resources and from a stand-in resource module (picture_module.rc).
#include "controls/picture_control.h"
#include "controls/picture_drawing.h"

#include <gtest/gtest.h>

#include <string>

using namespace setup::controls;

namespace {

// The drawing tests compare pixels against these exact values. kPage is the colour every Canvas
// starts filled with, so a pixel still equal to kPage was not touched by a drawing call.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0), kMagenta = RGB(255, 0, 255), kPage = RGB(0, 128, 0);

// A 32-bit top-down image with its own memory context, filled with the page colour.
class Canvas {
public:
    // dc_ is initialised before bitmap_ because members are built in declaration order, and
    // CreateDIBSection needs the context. The DIB is then selected into the context and filled
    // with kPage.
    Canvas(int width, int height) : width_(width), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down. Row 0 is then the top row, and pixel (x, y)
        // sits at bits_[y * width + x]; on an 8-wide canvas, (5, 5) is element 45.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<const DWORD*>(bits);
        // The previous object is kept so the destructor can put it back before the context is
        // deleted.
        old_ = SelectObject(dc_, bitmap_.get());
        setup::UniqueGdi page(CreateSolidBrush(kPage));
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, static_cast<HBRUSH>(page.get()));
    }
    // The body deselects the DIB and deletes the context. bitmap_ is destroyed only after the
    // body, so by then it is no longer selected into any context.
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const {
        // GDI may batch drawing calls; flushing makes sure all earlier drawing has reached the DIB
        // memory before it is read directly.
        GdiFlush();
        const DWORD p = bits_[y * width_ + x];
        // A 32-bit DIB pixel holds red in bits 16-23 and blue in bits 0-7, the reverse of a
        // COLORREF, so the channels are swapped: 0x00FF0000 in memory becomes RGB(255, 0, 0). x
        // and y are not checked and must lie inside the canvas.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int width_;
    HDC dc_;
    setup::UniqueGdi bitmap_;
    const DWORD* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The compiler joins the literal and the macro, so SETUP_PICTURE_MODULE must expand to a
        // string literal.
        std::string path = "Z:" SETUP_PICTURE_MODULE;
        module_.reset(LoadLibraryA(path.c_str()));
        // A fatal failure here skips the test body, so every test can rely on module_ holding a
        // loaded module.
        ASSERT_TRUE(module_.valid()) << path << " error " << GetLastError();
    }
    setup::UniqueModule module_;
};

// Draws the named bitmap stretched over a whole 8x8 canvas and reports the colour at (5, 5). A
// failed draw gives CLR_INVALID, which At can never return because it always leaves the top byte
// zero.
COLORREF StretchedColour(const char* name, HMODULE module) {
    Canvas canvas(8, 8);
    RECT rect{0, 0, 8, 8};
    if (!DrawStretched(canvas.dc(), rect, name, module)) return CLR_INVALID;
    return canvas.At(5, 5);
}

}  // namespace

TEST_F(PictureTest, ResourceModuleComesBeforeTheProgram) {
    EXPECT_EQ(kBlue, StretchedColour("LOGO", module_.get()));
    // With no module the lookup goes to the program's own resources, where LOGO is red rather than
    // blue.
    EXPECT_EQ(kRed, StretchedColour("LOGO", nullptr));
    EXPECT_EQ(kGreen, StretchedColour("OWN_ONLY", module_.get()));  // only the program has it
    EXPECT_EQ(CLR_INVALID, StretchedColour("MISSING", module_.get()));

    setup::UniqueGdi bitmap;
    // A failed load leaves the holder invalid, as the next check confirms.
    EXPECT_FALSE(LoadNamedBitmap(bitmap, "MISSING", module_.get()));
    EXPECT_FALSE(bitmap.valid());
    EXPECT_FALSE(LoadNamedBitmap(bitmap, "", module_.get()));
    EXPECT_TRUE(LoadNamedBitmap(bitmap, "KEYED", module_.get()));
}

TEST_F(PictureTest, TransparentColourAndUncoveredPartsShowThePage) {
    for (TransparentMethod method : {TransparentMethod::Masked, TransparentMethod::Classic}) {
        SCOPED_TRACE(method == TransparentMethod::Masked ? "masked copy" : "classic copy");
        Canvas canvas(8, 8);
        // KEYED is 4x2: magenta on the left half, yellow on the right; the rectangle is larger.
        RECT rect{1, 1, 7, 5};
        ASSERT_TRUE(DrawTransparentWith(method, canvas.dc(), rect, "KEYED", kMagenta, module_.get()));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The 4x2 bitmap is drawn at its own size from the rectangle's top-left corner (1,
                // 1), covering x 1..4 and y 1..2. Its magenta half at x 1..2 is the transparent
                // colour and shows the page. That leaves yellow only at x 3..4, y 1..2, and page
                // colour everywhere else, including the rest of the 6x4 rectangle.
                const bool yellow = y >= 1 && y < 3 && x >= 3 && x < 5;
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                EXPECT_EQ(yellow ? kYellow : kPage, canvas.At(x, y));
            }
        }
    }
    Canvas canvas(4, 4);
    EXPECT_FALSE(DrawTransparent(canvas.dc(), RECT{0, 0, 4, 4}, "MISSING", kMagenta, module_.get()));
    // An empty rectangle is refused even though KEYED exists; the next check shows that neither
    // failed call drew anything.
    EXPECT_FALSE(DrawTransparent(canvas.dc(), RECT{0, 0, 0, 0}, "KEYED", kMagenta, module_.get()));
    EXPECT_EQ(kPage, canvas.At(0, 0));
}

TEST_F(PictureTest, ControlTakesItsSizeFromTheObjectOrTheBitmap) {
    HWND page = CreateWindowA("STATIC", "page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, page);
    struct Case {
        const char* name;
        SIZE size;
        bool shown;
        bool created;
        SIZE expected;
    } cases[] = {
        {"OWN_ONLY", {0, 0}, true, true, {6, 3}},
        {"LOGO", {40, 30}, true, true, {40, 30}},
        {"KEYED", {0, 0}, false, true, {4, 2}},
        {"MISSING", {0, 0}, true, false, {}},
        {"MISSING", {20, 10}, true, true, {20, 10}},  // drawn by the default painting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PICTURE_OBJECT object;
        object.name = c.name;
        object.position = {12, 7};
        object.size = c.size;
        object.shown = c.shown;
        CPictureCtrl picture;
        // Creation fails only when the object gives no size and there is no bitmap to take one
        // from; the last case shows that a given size is enough even without a bitmap.
        ASSERT_EQ(c.created, picture.Create(page, object, module_.get()));
        if (!c.created) {
            EXPECT_EQ(nullptr, picture.Window());
            continue;
        }
        RECT r{};
        GetWindowRect(picture.Window(), &r);
        // GetWindowRect gives screen coordinates. The RECT is treated as two POINTs so both
        // corners are mapped into the page's client area.
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(12, r.left);
        EXPECT_EQ(7, r.top);
        EXPECT_EQ(c.expected.cx, r.right - r.left);
        EXPECT_EQ(c.expected.cy, r.bottom - r.top);
        EXPECT_EQ(c.shown, IsWindowVisible(picture.Window()) != FALSE);
        UpdateWindow(picture.Window());  // paints without a fault
    }
    // The controls went with their owners.
    EXPECT_EQ(nullptr, GetWindow(page, GW_CHILD));
    DestroyWindow(page);
}

// A right-to-left page mirrors what it draws; pictures must still read left to right.
// KEYED is magenta on its left half and yellow on its right.
TEST_F(PictureTest, RightToLeftWindowShowsThePictureUnmirrored) {
    // WS_EX_LAYOUTRTL gives the window's DC a mirrored layout. The window is topmost because the
    // pixels are read back from the screen with GetPixel.
    HWND window = CreateWindowExA(WS_EX_LAYOUTRTL | WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 40,
                                  20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    UpdateWindow(window);
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    ASSERT_TRUE(GetLayout(dc) & LAYOUT_RTL);
    // The 4x2 bitmap is stretched to 8x4 over logical x 0..7. Unmirrored, its magenta half lies at
    // physical right-8..right-5 and its yellow half at right-4..right-1, which the reads at
    // right-7 and right-2 check.
    ASSERT_TRUE(DrawStretched(dc, RECT{0, 0, 8, 4}, "KEYED", module_.get()));
    // Logical x 10..13 lands on physical right-14..right-11. The transparent magenta columns are
    // right-14 and right-13; the yellow ones are right-12 and right-11.
    ASSERT_TRUE(DrawTransparent(dc, RECT{10, 0, 14, 2}, "KEYED", kMagenta, module_.get()));
    EXPECT_TRUE(GetLayout(dc) & LAYOUT_RTL);
    SetLayout(dc, 0);  // read physical pixels: the pictures sit at the right edge
    const int right = client.right;
    EXPECT_EQ(kMagenta, GetPixel(dc, right - 7, 1));
    EXPECT_EQ(kYellow, GetPixel(dc, right - 2, 1));
    EXPECT_EQ(kYellow, GetPixel(dc, right - 11, 1));
    EXPECT_EQ(kYellow, GetPixel(dc, right - 12, 0));
    EXPECT_NE(kYellow, GetPixel(dc, right - 13, 0));
    EXPECT_NE(kMagenta, GetPixel(dc, right - 14, 0));
    ReleaseDC(window, dc);
    DestroyWindow(window);
}
