/*
 * Creates and tears down the animation control of an AVI object. Create resolves the clip path
 * through the page context's global state and makes a transparent, centred animate window. It then
 * opens the clip, starts endless playback, and lets ApplyPlacement apply position, enabling and
 * visibility. Each failure is logged and returns false. Destroy stops playback before the base
 * class destroys the window; Create calls Destroy first, so it can run again without leaking the
 * earlier window.
 */
#include "wizard/object_animation.h"

#include "common/log.h"
#include "environment/global.h"
#include "wizard/page_context.h"

#include <windows.h>

#include <commctrl.h>

namespace setup::wizard {

CObjectAnimation::CObjectAnimation(OBJECT_DATA data, PageContext& context)
    : ObjectControl(std::move(data)), context_(context) {}

CObjectAnimation::~CObjectAnimation() { Destroy(); }

bool CObjectAnimation::Create(HWND page, int id) {
    Destroy();
    if (data_.aviFile.empty()) {
        LogWrite("Object %s: AVI_FILE is empty; no animation", data_.section.c_str());
        return false;
    }
    const std::string path = context_.global.ResolvePath(data_.aviFile, true);
    if (path.empty()) {
        LogWrite("Object %s: animation %s not found; no animation", data_.section.c_str(), data_.aviFile.c_str());
        return false;
    }
    // Setting sizeGiven makes ApplyPlacement pass the 100 by 100 size instead of keeping the
    // window's size, and a later Create reuses it.
    if (!data_.sizeGiven) {
        data_.size = {kAnimationDefaultSize, kAnimationDefaultSize};
        data_.sizeGiven = true;
    }
    window_ = CreateWindowExA(0, ANIMATE_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | ACS_TRANSPARENT | ACS_CENTER,
                              data_.position.x, data_.position.y, data_.size.cx, data_.size.cy, page,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!window_) {
        LogWriteError(GetLastError(), "Object %s: the animation control could not be created", data_.section.c_str());
        return false;
    }
    if (!SendMessageA(window_, ACM_OPENA, 0, reinterpret_cast<LPARAM>(path.c_str()))) {
        LogWrite("Object %s: animation %s cannot be opened; no animation", data_.section.c_str(), path.c_str());
        // The base Destroy is enough here: nothing is playing yet, so there is no ACM_STOP to
        // send.
        ObjectControl::Destroy();
        return false;
    }
    // Repeat without end, from the first frame to the last.
    SendMessageA(window_, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF));
    ApplyPlacement();
    return true;
}

void CObjectAnimation::Destroy() {
    // IsWindow skips the stop when the window already went with its page but the handle was not
    // forgotten.
    if (window_ && IsWindow(window_)) SendMessageA(window_, ACM_STOP, 0, 0);
    ObjectControl::Destroy();
}

}  // namespace setup::wizard
