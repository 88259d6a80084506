/*
 * A progress page built on the normal page template. Configure optionally adds a progress bar
 * child, placed by the section named in the page's PROGRESS_BAR value, and the kProgressTotal
 * message drives Step. A message carrying a nonzero total and count sets the share per step; any
 * other one advances the position by that share. The position is a double kept on the object, so a
 * bar recreated by a later Configure resumes where it was. Closing through the close box or
 * WM_CLOSE is swallowed, so only Close or the destructor removes the window.
 */
#include "wizard/wizard_progress_window.h"

#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "wizard/wizard_ids.h"

#include <windows.h>

#include <commctrl.h>

namespace {

constexpr int kBarId = 260;
constexpr int kBarRange = 100;

}  // namespace

CWizardProgressWindow::CWizardProgressWindow(PageContext& context) : CMyDialog(IDD_PAGE_NORMAL, context) {}

CWizardProgressWindow::~CWizardProgressWindow() { Close(); }

void CWizardProgressWindow::Close() {
    // bar_ is cleared as well, so Step never sends to a destroyed bar.
    if (Window() != nullptr && IsWindow(Window())) DestroyWindow(Window());
    bar_ = nullptr;
}

void CWizardProgressWindow::Configure() {
    CMyDialog::Configure();
    if (Window() == nullptr) return;
    // Configure can run again on the same window; the old bar is destroyed first so two bars never
    // stack.
    if (bar_ != nullptr && IsWindow(bar_)) DestroyWindow(bar_);
    bar_ = nullptr;
    CProfileSet& configure = Global().ConfigureSet();
    std::string barSection;
    if (!setup::wizard::GetPageOrBaseString(configure, Description(), "PROGRESS_BAR", barSection) || barSection.empty())
        return;  // no bar
    RECT client{};
    GetClientRect(Window(), &client);
    // Default placement is inset 10 px and 30 px above the client bottom: a 400x300 client gives a
    // 380x18 bar at (10, 270).
    POINT position{10, client.bottom - 30};
    SIZE size{client.right - 20, 18};
    PROFILE_POINT point{};
    PROFILE_SIZE extent{};
    if (configure.GetControl(barSection.c_str(), "POSITION", &point)) position = POINT{point.x, point.y};
    // A configured size is taken only when both sides are positive; a configured position is taken
    // as it stands.
    if (configure.GetControl(barSection.c_str(), "SIZE", &extent) && extent.cx > 0 && extent.cy > 0)
        size = SIZE{extent.cx, extent.cy};
    bar_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, position.x, position.y, size.cx, size.cy,
                           Window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBarId)), GetModuleHandleA(nullptr),
                           nullptr);
    if (bar_ == nullptr) {
        LogWriteError(GetLastError(), "Progress bar of [%s] not created", SectionName().c_str());
        return;
    }
    // The range matches the clamp in Step, and the stored position is restored so progress
    // survives a rebuild.
    SendMessageA(bar_, PBM_SETRANGE32, 0, kBarRange);
    SendMessageA(bar_, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

// The share of the bar is spread over the steps without integer rounding, so a long list
// still moves the bar (70 % over 200 items is 0.35 per item).
void CWizardProgressWindow::Step(WPARAM total, LPARAM count) {
    // Setting the share leaves the position as it is. A message with only one of the two values
    // zero counts as a step.
    if (total != 0 && count != 0) {
        step_ = static_cast<double>(total) / static_cast<double>(count);
    } else {
        position_ += step_;
        // Clamping stops accumulated shares from passing the bar's range. The position is
        // truncated when sent, so 0.35 per step shows 1 only after the third step.
        if (position_ > kBarRange) position_ = kBarRange;
    }
    if (bar_ != nullptr) SendMessageA(bar_, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
    if (Window() != nullptr) {
        // Raising costs a round trip to the display server; most steps find it on top already.
        if (GetWindow(Window(), GW_HWNDPREV) != nullptr)
            SetWindowPos(Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        UpdateWindow(Window());
    }
}

INT_PTR CWizardProgressWindow::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (message == setup::messages::kProgressTotal) {
        Step(wParam, lParam);
        handled = true;
        return TRUE;
    }
    // The low four bits of WM_SYSCOMMAND's wParam are used by the system, so they are masked
    // before comparing with SC_CLOSE.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        handled = true;
        return TRUE;
    }
    if (message == WM_CLOSE) {
        handled = true;
        return TRUE;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}
