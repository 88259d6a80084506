#include "controls/picture_drawing.h"

#include "common/gdi_selection.h"
#include "common/log.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace setup::controls {

namespace {

constexpr DWORD kKeepDestination = 0x00AA0029;  // D
constexpr DWORD kDestAndNotSource = 0x00220326;  // DSna

// A memory device context, always left to right: the copies between memory contexts must
// not mirror anything.
UniqueMemoryDc LeftToRightMemoryDc(HDC like) {
    UniqueMemoryDc memory(CreateCompatibleDC(like));
    HDC dc = memory.get();
    if (dc && GetLayout(dc) != 0 && GetLayout(dc) != GDI_ERROR) SetLayout(dc, 0);
    return memory;
}

// A right-to-left context mirrors bitmaps copied into it, so pictures would read backwards;
// for one drawing the context keeps the pictures' own orientation.
class BitmapOrientationKept {
public:
    explicit BitmapOrientationKept(HDC dc) : dc_(dc), old_(GetLayout(dc)) {
        if (old_ != GDI_ERROR && (old_ & LAYOUT_RTL)) SetLayout(dc_, old_ | LAYOUT_BITMAPORIENTATIONPRESERVED);
    }
    ~BitmapOrientationKept() {
        if (old_ != GDI_ERROR && (old_ & LAYOUT_RTL)) SetLayout(dc_, old_);
    }
    BitmapOrientationKept(const BitmapOrientationKept&) = delete;
    BitmapOrientationKept& operator=(const BitmapOrientationKept&) = delete;

private:
    HDC dc_;
    DWORD old_;
};

// The transparent copies read the destination back and mask it, which the preserved
// orientation does not cover (the picture still came out mirrored). For them the context is
// left to right for one drawing, and the rectangle its physical place.
class LeftToRightForOnce {
public:
    LeftToRightForOnce(HDC dc, RECT& rect) : dc_(dc), old_(GetLayout(dc)) {
        if (old_ == GDI_ERROR || !(old_ & LAYOUT_RTL) || rect.right <= rect.left) return;
        // Pixel to pixel: the rectangle's last logical column is its first physical one.
        POINT ends[2] = {{rect.right - 1, rect.top}, {rect.left, rect.top}};
        LPtoDP(dc, ends, 2);
        SetLayout(dc, 0);
        POINT origin{0, 0};
        DPtoLP(dc, &origin, 1);  // the physical columns in the plain layout's terms
        rect.right = ends[1].x + 1 + origin.x;
        rect.left = ends[0].x + origin.x;
        changed_ = true;
    }
    ~LeftToRightForOnce() {
        if (changed_) SetLayout(dc_, old_);
    }
    LeftToRightForOnce(const LeftToRightForOnce&) = delete;
    LeftToRightForOnce& operator=(const LeftToRightForOnce&) = delete;

private:
    HDC dc_;
    DWORD old_;
    bool changed_ = false;
};

bool LoadFrom(UniqueGdi& bitmap, HMODULE module, const char* name) {
    if (!module || !FindResourceA(module, name, MAKEINTRESOURCEA(2) /* RT_BITMAP */)) return false;
    bitmap.reset(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    return bitmap.valid();
}

SIZE BitmapSize(HGDIOBJ bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return {info.bmWidth, std::abs(info.bmHeight)};
}

bool DrawingFault() {
    LogWrite("GPF Occurred in DrawBitamp function!!");
    return false;
}

// The transparent parts of the picture as mask bits of 1; the colour image gets them too
// where the bitmap does not reach.
// The bitmaps are selected only for one drawing's scope, so they are free when deleted.
struct MaskedImage {
    UniqueMemoryDc imageDc;
    UniqueMemoryDc maskDc;
    UniqueGdi image;
    UniqueGdi mask;
    bool ok = false;

    MaskedImage(HDC dc, HGDIOBJ bitmap, int width, int height, COLORREF transparent)
        : imageDc(LeftToRightMemoryDc(dc)), maskDc(LeftToRightMemoryDc(dc)),
          image(CreateCompatibleBitmap(dc, width, height)), mask(CreateBitmap(width, height, 1, 1, nullptr)) {
        if (!imageDc || !maskDc || !image || !mask) return;
        UniqueMemoryDc sourceDc = LeftToRightMemoryDc(dc);
        UniqueGdi fill(CreateSolidBrush(transparent));
        if (!sourceDc || !fill) return;
        ScopedSelection imageIn(imageDc.get(), image.get());
        ScopedSelection sourceIn(sourceDc.get(), bitmap);
        ScopedSelection maskIn(maskDc.get(), mask.get());
        RECT all{0, 0, width, height};
        FillRect(imageDc.get(), &all, static_cast<HBRUSH>(fill.get()));
        const SIZE size = BitmapSize(bitmap);
        if (!BitBlt(imageDc.get(), 0, 0, std::min<int>(width, size.cx), std::min<int>(height, size.cy),
                    sourceDc.get(), 0, 0, SRCCOPY))
            return;
        // Colour to one bit: pixels of the background colour become 1.
        SetBkColor(imageDc.get(), transparent);
        ok = BitBlt(maskDc.get(), 0, 0, width, height, imageDc.get(), 0, 0, SRCCOPY) != FALSE;
    }
};

bool CopyMasked(HDC dc, const RECT& rect, MaskedImage& picture) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    ScopedSelection imageIn(picture.imageDc.get(), picture.image.get());
    return MaskBlt(dc, rect.left, rect.top, width, height, picture.imageDc.get(), 0, 0,
                   static_cast<HBITMAP>(picture.mask.get()), 0, 0, MAKEROP4(kKeepDestination, SRCCOPY)) != FALSE;
}

bool CopyClassic(HDC dc, const RECT& rect, MaskedImage& picture) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    UniqueMemoryDc workDc = LeftToRightMemoryDc(dc);
    UniqueGdi work(CreateCompatibleBitmap(dc, width, height));
    if (!workDc || !work) return false;
    ScopedSelection workIn(workDc.get(), work.get());
    ScopedSelection imageIn(picture.imageDc.get(), picture.image.get());
    ScopedSelection maskIn(picture.maskDc.get(), picture.mask.get());
    // One bit to colour: 1 becomes white (the background colour), 0 black (the text colour).
    for (HDC target : {workDc.get(), picture.imageDc.get()}) {
        SetBkColor(target, RGB(255, 255, 255));
        SetTextColor(target, RGB(0, 0, 0));
    }
    return BitBlt(workDc.get(), 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY) &&
           BitBlt(workDc.get(), 0, 0, width, height, picture.maskDc.get(), 0, 0, SRCAND) &&
           BitBlt(picture.imageDc.get(), 0, 0, width, height, picture.maskDc.get(), 0, 0, kDestAndNotSource) &&
           BitBlt(workDc.get(), 0, 0, width, height, picture.imageDc.get(), 0, 0, SRCPAINT) &&
           BitBlt(dc, rect.left, rect.top, width, height, workDc.get(), 0, 0, SRCCOPY);
}

}  // namespace

bool LoadNamedBitmap(UniqueGdi& bitmap, const char* name, HMODULE resourceModule) {
    bitmap.reset();
    if (!name || !*name) return false;
    return LoadFrom(bitmap, resourceModule, name) || LoadFrom(bitmap, GetModuleHandleA(nullptr), name);
}

bool DrawStretched(HDC dc, const RECT& rect, const char* name, HMODULE resourceModule) {
    UniqueGdi bitmap;
    if (!LoadNamedBitmap(bitmap, name, resourceModule)) return false;
    UniqueMemoryDc memory = LeftToRightMemoryDc(dc);
    if (!memory) return DrawingFault();
    ScopedSelection bitmapIn(memory.get(), bitmap.get());  // ends before the context and the bitmap
    BitmapOrientationKept keep(dc);
    const SIZE size = BitmapSize(bitmap.get());
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin{};
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);  // halftone needs it after the mode change
    const bool drawn = StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                  memory.get(), 0, 0, size.cx, size.cy, SRCCOPY) != FALSE;
    SetStretchBltMode(dc, oldMode);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    return drawn || DrawingFault();
}

bool DrawTransparentWith(TransparentMethod method, HDC dc, const RECT& rect, const char* name,
                         COLORREF transparent, HMODULE resourceModule) {
    UniqueGdi bitmap;
    if (!LoadNamedBitmap(bitmap, name, resourceModule)) return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    RECT place = rect;
    LeftToRightForOnce plain(dc, place);
    MaskedImage picture(dc, bitmap.get(), width, height, transparent);
    if (!picture.ok) return DrawingFault();
    bool drawn = method == TransparentMethod::Masked && CopyMasked(dc, place, picture);
    // Windows 9x has no masked copy: the call fails there and the classic way does the same.
    if (!drawn) drawn = CopyClassic(dc, place, picture);
    return drawn || DrawingFault();
}

bool DrawTransparent(HDC dc, const RECT& rect, const char* name, COLORREF transparent, HMODULE resourceModule) {
    return DrawTransparentWith(TransparentMethod::Masked, dc, rect, name, transparent, resourceModule);
}

}  // namespace setup::controls
