/*
 * Hosts the controls under test and lets a test read back what they paint. The window procedure
 * finds its TestWindow through GWLP_USERDATA, which it fills from the creation parameter on
 * WM_NCCREATE. A notify callback that returns true answers WM_NOTIFY itself with the result it
 * set, and one that returns false leaves the message to default processing. Canvas keeps a 32-bit
 * DIB section selected into a memory DC, so a control painted into dc() can be checked pixel by
 * pixel with At. Both types own Win32 handles and cannot be copied.
 */
#pragma once
// A real top-level window to host the controls under test. It records the descriptions the
// controls report (message 2036) and hands WM_NOTIFY to whoever the test names.
#include "support/failure_screenshot.h"
#include "support/message_pump.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace controls_test {

constexpr UINT kDescriptionMessage = 2036;

class TestWindow {
public:
    TestWindow() {
        // The list view and progress classes must be registered before a control of those classes
        // is created in this window.
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&icc);
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ControlsTestWindow";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
        // Passing this as the creation parameter is what lets Proc tie the HWND to this object on
        // WM_NCCREATE.
        hwnd = CreateWindowExA(0, "ControlsTestWindow", "controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               0, 0, 500, 400, nullptr, nullptr, wc.hInstance, this);
    }
    ~TestWindow() {
        if (hwnd) DestroyWindow(hwnd);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    void Pump() { test_support::PumpPending(); }

    HWND hwnd = nullptr;
    std::vector<std::string> descriptions;
    std::function<bool(NMHDR*, LRESULT&)> notify;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Messages that arrive before WM_NCCREATE find no pointer in GWLP_USERDATA and go straight
        // to DefWindowProcA.
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(h, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (self && msg == kDescriptionMessage) {
            // The text at lParam is copied into a std::string at once, so the recorded description
            // does not depend on the sender's buffer living on.
            self->descriptions.emplace_back(reinterpret_cast<const char*>(lParam));
            return 0;
        }
        if (self && msg == WM_NOTIFY && self->notify) {
            LRESULT result = 0;
            if (self->notify(reinterpret_cast<NMHDR*>(lParam), result)) return result;
        }
        return DefWindowProcA(h, msg, wParam, lParam);
    }
};

// A 32-bit top-down bitmap to paint a control into and read its pixels back.
class Canvas {
public:
    Canvas(int width, int height) : width_(width) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so row y starts at bits_[y * width_].
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas() {
        // The original bitmap goes back into the DC before the DIB section is deleted, because an
        // object still selected into a DC should not be deleted.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    COLORREF At(int x, int y) const {
        // Flushing the GDI batch first makes sure drawing calls issued earlier have reached the
        // pixel memory.
        GdiFlush();
        DWORD p = bits_[y * width_ + x];
        // Each pixel is stored as blue, green, red, unused, so the DWORD reads as 0x00RRGGBB; for
        // 0x00FF8000 this gives RGB(0xFF, 0x80, 0x00), a COLORREF of 0x000080FF.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int width_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    DWORD* bits_ = nullptr;
};

}  // namespace controls_test
