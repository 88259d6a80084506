/*
 * Makes a STATIC child of a page and swaps in its own window procedure to paint a configured
 * bitmap, either stretched over the client area or with a transparent colour over the page's
 * background. Create sizes the window from the object or from the bitmap itself, then stores this
 * in GWLP_USERDATA, where WindowProc finds it. WM_PAINT goes to Paint, and when the bitmap cannot
 * be loaded the original static procedure paints instead. On WM_NCDESTROY the original procedure
 * is put back and window_ is cleared, so the destructor only destroys a window that still exists.
 */
#include "controls/picture_control.h"

#include "common/device_context.h"
#include "common/unique_handle.h"
#include "controls/picture_drawing.h"

namespace setup::controls {

namespace {

// When the bitmap is not found, info stays zeroed and the size is 0,0. A negative bmHeight marks a
// top-down bitmap, so its absolute value is taken.
SIZE BitmapSizeOf(const std::string& name, HMODULE resourceModule, bool& found) {
    UniqueGdi bitmap;
    found = LoadNamedBitmap(bitmap, name.c_str(), resourceModule);
    BITMAP info{};
    if (found) GetObjectA(bitmap.get(), sizeof info, &info);
    return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

// The page's background under the control, as the page gives it to its static children.
void FillWithPageBackground(HWND window, HDC dc, const RECT& rect) {
    HWND page = GetParent(window);
    // Asks the page for the brush it gives static children, passing the DC and this window as a
    // static would. A null answer falls back to the 3D face colour.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(page, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    FillRect(dc, &rect, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
}

}  // namespace

CPictureCtrl::~CPictureCtrl() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

bool CPictureCtrl::Create(HWND page, const PICTURE_OBJECT& object, HMODULE resourceModule, int id) {
    // A second Create on the same object is refused and leaves the existing window alone.
    if (window_) return false;
    object_ = object;
    resourceModule_ = resourceModule;

    SIZE size = object.size;
    // Only 0,0 takes the bitmap's size; any other size is used as given.
    if (size.cx == 0 && size.cy == 0) {
        bool found = false;
        size = BitmapSizeOf(object.name, resourceModule, found);
        if (!found) return false;
    }

    // The window starts at zero size; it gets its real place only after the procedure swap.
    window_ = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, page,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!window_) return false;
    // The user data is set before the procedure swap, so the first message reaching WindowProc
    // already finds the object.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    staticProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc)));
    SetWindowPos(window_, nullptr, object.position.x, object.position.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window_, object.shown ? SW_SHOW : SW_HIDE);
    return true;
}

LRESULT CALLBACK CPictureCtrl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CPictureCtrl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    // Copied first, because on WM_NCDESTROY the user data is cleared and the call below still
    // needs the procedure.
    const WNDPROC staticProc = self->staticProc_;
    // When Paint returns false the message falls through to the static's own painting.
    if (message == WM_PAINT && self->Paint(window)) return 0;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(staticProc));
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return CallWindowProcA(staticProc, window, message, wParam, lParam);
}

bool CPictureCtrl::Paint(HWND window) {
    // Checked before BeginPaint: once it has run, the default painting would find nothing to do.
    UniqueGdi probe;
    if (!LoadNamedBitmap(probe, object_.name.c_str(), resourceModule_)) return false;
    // The probe is only a check; the drawing functions load the bitmap again.
    probe.reset();

    PaintDc paint(window);
    if (HDC dc = paint.get()) {
        RECT client{};
        GetClientRect(window, &client);
        if (object_.transparent) {
            // The page background is filled first, so it shows wherever the bitmap has its
            // transparent colour or does not reach.
            FillWithPageBackground(window, dc, client);
            DrawTransparent(dc, client, object_.name.c_str(), object_.transparentColor, resourceModule_);
        } else {
            DrawStretched(dc, client, object_.name.c_str(), resourceModule_);
        }
    }
    return true;
}

}  // namespace setup::controls
