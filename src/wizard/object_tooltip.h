#pragma once
// The tool tip of an object (TOOLTIP): shown while the pointer rests on the control, wrapped at
// 0.7 times the page's width. Owns its tool tip window.
#include <windows.h>

#include <string>

namespace setup::wizard {

class ObjectTooltip {
public:
    ObjectTooltip() = default;
    ~ObjectTooltip() { Destroy(); }
    ObjectTooltip(const ObjectTooltip&) = delete;
    ObjectTooltip& operator=(const ObjectTooltip&) = delete;

    // Nothing for an empty text. False when the tool tip window could not be made.
    bool Attach(HWND page, HWND control, const std::string& text);
    void Destroy();
    HWND Window() const { return window_; }

private:
    HWND window_ = nullptr;
};

}  // namespace setup::wizard
