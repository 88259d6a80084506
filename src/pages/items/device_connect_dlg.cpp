/*
 * Runs the device connection page. Configure reads the warning text and registers for USB
 * device-interface arrivals. Enter starts the parallel-port polling thread unless the setup is
 * USB-only, and Leave stops both workers. An arrival that finds the printer connected starts a
 * second thread, which waits for pending Plug and Play installations. Both workers report only by
 * posting a message, so all page work stays on the page's thread. Next checks the printer itself
 * and shows the warning box until the printer appears or the user cancels; every path out ends in
 * Finish, which stops the workers and leaves through the exit guard.
 */
#include "pages/items/device_connect_dlg.h"

#include "common/api_function.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "environment/wait_cursor.h"
#include "fileops/file_operations.h"
#include "pages/items/device_check.h"
#include "pages/items/item_pages_ids.h"
#include "wizard/dialog_description.h"
#include "wizard/fixed_control.h"

#include <windows.h>

#include <initguid.h>
#include <usbiodef.h>

namespace {

// The parallel port is checked every 2000 ms, but the pause is split into 100 ms steps, so a stop
// is noticed within about one step.
constexpr DWORD kPollingPauseMs = 2000;
constexpr DWORD kStopCheckMs = 100;
constexpr DWORD kPnpWaitMs = 1000;
constexpr int kPnpWaitLimit = 301;  // more than 300 000 ms of pending installations: give up

// Sleeps `total` ms in short steps; false when the stop flag was set meanwhile.
bool PauseUnlessStopped(const std::atomic<bool>& stop, DWORD total) {
    // Example: a total of 2000 gives 20 checks of the flag; a stop set during the last sleep is
    // caught by the final load.
    for (DWORD slept = 0; slept < total; slept += kStopCheckMs) {
        if (stop.load()) return false;
        Sleep(kStopCheckMs);
    }
    return !stop.load();
}

void ReportToPage(HWND wizard, HWND page, UINT message) {
    if (wizard) SetForegroundWindow(wizard);
    // Posted, so the worker never waits for the page's thread; the page handles the message later
    // from its own loop.
    PostMessageA(page, message, 0, 0);
}

}  // namespace

CDeviceConnnectDlg::CDeviceConnnectDlg(PageContext& context) : CMyDialog(IDD_ITEM_DEVICE_CONNECT, context) {}

CDeviceConnnectDlg::~CDeviceConnnectDlg() {
    // The workers stop before the notification is removed, so no worker keeps running once the
    // page object is gone.
    StopThreads();
    UnregisterNotification();
}

void CDeviceConnnectDlg::Configure() {
    CMyDialog::Configure();
    ApplyFixedControl(IDC_DEVICE_NEXT, setup::wizard::kFixedNext);
    warning_.clear();
    setup::wizard::GetPageOrBaseString(Global().ConfigureSet(), Description(), "CONNECT_WARNNING_MSG", warning_);
    RegisterNotification();
}

void CDeviceConnnectDlg::RegisterNotification() {
    // Registers at most once, and only when a window exists to receive WM_DEVICECHANGE; after a
    // failure, which is logged, only polling and Next can move the page on.
    if (notification_ || !Window()) return;
    DEV_BROADCAST_DEVICEINTERFACE_A filter{};
    filter.dbcc_size = sizeof(filter);
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    // The filter is the USB device interface class, so only USB arrivals reach the page.
    filter.dbcc_classguid = GUID_DEVINTERFACE_USB_DEVICE;
    notification_ = Context().api.RegisterDeviceNotificationA(Window(), &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (!notification_) LogWriteError(GetLastError(), "RegisterDeviceNotification fail");
}

void CDeviceConnnectDlg::UnregisterNotification() {
    if (!notification_) return;
    Context().api.UnregisterDeviceNotification(notification_);
    notification_ = nullptr;
}

bool CDeviceConnnectDlg::PrinterConnected() { return setup::items::PrinterConnected(Global()); }

void CDeviceConnnectDlg::Enter(const std::string& parameter) {
    CMyDialog::Enter(parameter);
    exit_.Arm();
    // A visit after an earlier one finished (Back) needs the notification again.
    RegisterNotification();
    // USB-only setups skip polling; only the arrival notification or Next moves them on.
    if (!Global().UsbOnly()) StartPolling();
    DeleteDriverIndex();
}

void CDeviceConnnectDlg::Leave() {
    CMyDialog::Leave();
    exit_.Disarm();
    StopThreads();
}

// Windows 95, 98 and Me rebuild their driver index only when these files are gone.
void CDeviceConnnectDlg::DeleteDriverIndex() {
    if (Global().SystemFacts().version.platformId != VER_PLATFORM_WIN32_WINDOWS) return;
    const std::string& inf = Global().InfDir();
    setup::DeleteOneFile((inf + "\\Drvidx.bin").c_str());
    setup::DeleteOneFile((inf + "\\Drvdata.bin").c_str());
}

void CDeviceConnnectDlg::StartPolling() {
    const CGlobal& global = Global();
    HWND page = Window();
    HWND wizard = Wizard().WizardWindow();
    // The global object is captured by reference and the windows by value; the body only reads the
    // device check and posts once, unless it was stopped.
    bool started = polling_.Start([&global, page, wizard](const std::atomic<bool>& stop) {
        while (!stop.load()) {
            if (setup::items::PrinterOnParallelPort(global)) break;
            if (!PauseUnlessStopped(stop, kPollingPauseMs)) return;
        }
        if (!stop.load()) ReportToPage(wizard, page, setup::messages::kParallelPrinterFound);
    });
    // Start also fails while an earlier thread still runs, so only a failure with no thread
    // running is logged.
    if (!started && !polling_.Running()) LogWrite("Start polling thread fail");
}

bool CDeviceConnnectDlg::StartPnpWait() {
    CAPIFunction& api = Context().api;
    HWND page = Window();
    HWND wizard = Wizard().WizardWindow();
    return pnpWait_.Start([&api, page, wizard](const std::atomic<bool>& stop) {
        // The loop goes on only while each wait times out. Any other result ends it, whether no
        // installation is pending or the call failed. Example: installations pending for about 5 s
        // give five timeouts, then the report.
        for (int waits = 0; api.CMP_WaitNoPendingInstallEvents(kPnpWaitMs) == WAIT_TIMEOUT;) {
            if (stop.load()) return;
            if (++waits >= kPnpWaitLimit) break;
        }
        if (!stop.load()) ReportToPage(wizard, page, setup::messages::kPnpWaitFinished);
    });
}

void CDeviceConnnectDlg::StopThreads() {
    polling_.Stop();
    pnpWait_.Stop();
}

bool CDeviceConnnectDlg::WarningBoxOpen() const { return warningBox_ && warningBox_->Window(); }

void CDeviceConnnectDlg::EndWarningBox() {
    if (WarningBoxOpen()) warningBox_->End(IDCANCEL);
}

void CDeviceConnnectDlg::OnDeviceArrival() {
    // Arrivals are ignored while the page is hidden or while the check still finds no printer.
    if (!Window() || !IsWindowVisible(Window()) || !PrinterConnected()) return;
    // An open warning box is locked for the wait; OnPnpWaitFinished later ends it with IDCANCEL.
    if (WarningBoxOpen()) warningBox_->Lock();
    // If the wait cannot start, polling keeps running.
    if (!StartPnpWait()) {
        if (!pnpWait_.Running()) LogWrite("Start Plug and Play wait thread fail");
        return;
    }
    polling_.Stop();
}

void CDeviceConnnectDlg::OnPnpWaitFinished() {
    EndWarningBox();
    EnableWindow(Window(), TRUE);
    // A printer that is gone again when the wait ends leaves the page waiting for Next or another
    // arrival.
    if (!PrinterConnected()) return;
    polling_.Stop();
    if (IsWindowVisible(Window())) Finish(true);
}

void CDeviceConnnectDlg::OnParallelPrinterFound() {
    polling_.Stop();
    EndWarningBox();
    Finish(true);
}

void CDeviceConnnectDlg::Finish(bool forced) {
    StopThreads();
    UnregisterNotification();
    // Next was disabled by PressNext and is enabled again on every way out.
    if (HWND next = GetDlgItem(Window(), IDC_DEVICE_NEXT)) EnableWindow(next, TRUE);
    exit_.Leave(*this, Wizard(), forced);
}

void CDeviceConnnectDlg::PressNext() {
    // PressNext does nothing unless the page is shown and the exit is armed.
    if (!Window() || !IsWindowVisible(Window()) || !exit_.Armed()) return;
    WaitCursor cursor;
    if (HWND next = GetDlgItem(Window(), IDC_DEVICE_NEXT)) EnableWindow(next, FALSE);
    // Each OK answer checks the printer again; any other answer ends the loop and the page leaves
    // through Finish(false).
    for (;;) {
        if (PrinterConnected()) {
            Finish(true);
            return;
        }
        // The box is created on first need and kept for later presses and for the arrival
        // handlers.
        if (!warningBox_) warningBox_ = std::make_unique<setup::items::CPageMessageBox>(Global(), Window());
        const int answer = warningBox_->Show(warning_, MB_OKCANCEL | MB_ICONEXCLAMATION);
        // A device that arrived meanwhile may have left the page already.
        if (answer != 1 || !exit_.Armed()) break;
    }
    Finish(false);
}

INT_PTR CDeviceConnnectDlg::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_DEVICE_NEXT && HIWORD(wParam) == BN_CLICKED) {
            handled = true;
            PressNext();
            return TRUE;
        }
        break;
    case WM_DEVICECHANGE:
        if (wParam == DBT_DEVICEARRIVAL) OnDeviceArrival();
        handled = true;
        // Every WM_DEVICECHANGE, not only an arrival, is marked handled, with TRUE as its result.
        SetWindowLongPtrA(Window(), DWLP_MSGRESULT, TRUE);
        return TRUE;
    case setup::messages::kPnpWaitFinished:
        handled = true;
        OnPnpWaitFinished();
        return TRUE;
    case setup::messages::kParallelPrinterFound:
        handled = true;
        OnParallelPrinterFound();
        return TRUE;
    case WM_DESTROY:
        // The workers and the notification are both tied to this window's handle, so they end here
        // rather than in the destructor.
        StopThreads();
        UnregisterNotification();
        break;
    default: break;
    }
    return CMyDialog::PageMessage(message, wParam, lParam, handled);
}
