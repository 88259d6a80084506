#pragma once
// The picture of a BITMAP. object: a visible child of the page that draws a bitmap named in
// the configuration (resource module first), stretched or, with a transparent colour, unscaled
// with the page showing through.
#include <windows.h>

#include <string>

namespace setup::controls {

struct PICTURE_OBJECT {
    std::string name;                // NAME: the bitmap
    POINT position{};                // POSITION
    SIZE size{};                     // SIZE; 0,0 takes the bitmap's own size
    bool transparent = false;        // TRANS_COLOR given
    COLORREF transparentColor = 0;   // TRANS_COLOR
    bool shown = true;               // SHOW non-zero
};

class CPictureCtrl {
public:
    CPictureCtrl() = default;
    ~CPictureCtrl();
    CPictureCtrl(const CPictureCtrl&) = delete;
    CPictureCtrl& operator=(const CPictureCtrl&) = delete;

    // Creates the control in `page`. False, and no window, when a size of 0,0 meets a bitmap
    // that cannot be found: the object is then not shown. The resource module must outlive
    // the control.
    bool Create(HWND page, const PICTURE_OBJECT& object, HMODULE resourceModule, int id = 0);
    HWND Window() const { return window_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // True when the picture was drawn; false leaves the window to its default painting.
    bool Paint(HWND window);

    HWND window_ = nullptr;
    WNDPROC staticProc_ = nullptr;
    PICTURE_OBJECT object_;
    HMODULE resourceModule_ = nullptr;
};

}  // namespace setup::controls
