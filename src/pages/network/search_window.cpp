/*
 * Shows an optional looping animation in the search window, read from the section that the
 * description's SEARCH_AVI key names. Configure rebuilds it each time: the old control is closed
 * and destroyed, then a new animate control is made. Its clip is opened from the resolved NAME
 * path and, when POSITION is absent, the control is centred in the client area. On WM_DESTROY the
 * handle is dropped, because the child control dies with the window.
 */
#include "pages/network/search_window.h"

#include "common/log.h"
#include "environment/global.h"
#include "pages/network/network_pages_ids.h"
#include "wizard/dialog_description.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

// Until the clip opens; the control then takes the clip's size.
constexpr int kProvisionalWidth = 100;
constexpr int kProvisionalHeight = 30;

// Strips spaces and tabs at both ends, and gives an empty string for blank input. For example, "
// a.avi\t" has first 2 and last 6, so the result is the 5 characters "a.avi".
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

CSearchWindow::CSearchWindow(PageContext& context) : CMyDialog(IDD_SEARCH_WINDOW, context) {}

CSearchWindow::~CSearchWindow() { DestroyAnimation(); }

void CSearchWindow::Configure() {
    CMyDialog::Configure();
    DestroyAnimation();
    CreateAnimation();
}

void CSearchWindow::CreateAnimation() {
    // Before the window exists there is no parent for the control, so nothing is made.
    if (Window() == nullptr) return;
    const CProfileSet& configure = Global().ConfigureSet();
    std::string clipSection;
    // Any missing key, empty section or blank NAME leaves animation_ null, because Configure has
    // already cleared it.
    if (!setup::wizard::GetPageOrBaseString(configure, Description(), "SEARCH_AVI", clipSection)) return;
    clipSection = Trimmed(clipSection);
    std::string name;
    if (clipSection.empty() || !configure.GetString(clipSection.c_str(), "NAME", name)) return;
    name = Trimmed(name);
    if (name.empty()) return;
    POINT position{};
    // Without POSITION the point stays 0,0 for creation, and the control is centred after the clip
    // opens.
    const bool positionGiven = configure.GetControl(clipSection.c_str(), "POSITION", &position);

    // The class is registered once per process; the program calls nothing else of comctl32
    // that would have done it first.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_ANIMATE_CLASS};
    InitCommonControlsEx(&classes);
    animation_ = CreateWindowExA(0, ANIMATE_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | ACS_TRANSPARENT, position.x,
                                 position.y, kProvisionalWidth, kProvisionalHeight, Window(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SEARCH_ANIMATION)),
                                 GetModuleHandleA(nullptr), nullptr);
    if (animation_ == nullptr) {
        LogWriteError(GetLastError(), "Search window [%s]: the animation control could not be created",
                      SectionName().c_str());
        return;
    }
    const std::string path = Global().ResolvePath(name, true);
    // A control without a clip is destroyed, so Animation() is null whenever nothing plays.
    if (path.empty() || !SendMessageA(animation_, ACM_OPENA, 0, reinterpret_cast<LPARAM>(path.c_str()))) {
        LogWrite("Search window [%s]: animation %s cannot be opened; no animation", SectionName().c_str(),
                 name.c_str());
        DestroyAnimation();
        return;
    }
    // GetWindowRect is used only for the clip's size. With a 400×200 client and a 100×50 clip, the
    // control moves to (150, 75).
    if (!positionGiven) {
        RECT client{};
        RECT clip{};
        GetClientRect(Window(), &client);
        GetWindowRect(animation_, &clip);
        const int width = clip.right - clip.left;
        const int height = clip.bottom - clip.top;
        SetWindowPos(animation_, nullptr, (client.right - width) / 2, (client.bottom - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // From the first frame to the last, repeating without end.
    SendMessageA(animation_, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF));
}

void CSearchWindow::DestroyAnimation() {
    // Only a live control that is still this window's child is closed and destroyed. A handle left
    // over from an earlier window is just forgotten.
    if (animation_ != nullptr && IsWindow(animation_) && GetParent(animation_) == Window()) {
        SendMessageA(animation_, ACM_OPENA, 0, 0);  // closes the clip
        DestroyWindow(animation_);
    }
    animation_ = nullptr;
}

INT_PTR CSearchWindow::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // The control goes with the window; its handle must not be used afterwards.
    if (message == WM_DESTROY) animation_ = nullptr;
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}
