/*
 * Creates a tool tip window owned by a page and registers one control as its only tool, with the
 * tip text given at attach time. Destroy and the destructor take the window down.
 */
#include "wizard/object_tooltip.h"

#include "common/log.h"
#include "wizard/object_control.h"

#include <windows.h>

#include <commctrl.h>

namespace setup::wizard {

bool ObjectTooltip::Attach(HWND page, HWND control, const std::string& text) {
    Destroy();
    // An empty text or a missing control counts as success and makes no window.
    if (text.empty() || !control) return true;
    window_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, page, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (!window_) {
        LogWriteError(GetLastError(), "Tool tip window could not be created");
        return false;
    }
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tool tip watch that
    // control's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = page;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    std::string copy = text;  // the control copies the text
    tool.lpszText = copy.data();
    SendMessageA(window_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    const SIZE page_size = PageClientSize(page);
    // Example: a page 500 pixels wide wraps tips at 350 pixels.
    SendMessageA(window_, TTM_SETMAXTIPWIDTH, 0, page_size.cx * 7 / 10);
    return true;
}

void ObjectTooltip::Destroy() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

}  // namespace setup::wizard
