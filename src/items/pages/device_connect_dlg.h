#pragma once
// The device connection page (page kind DEVICE_CONNECT.): asks the user to connect the printer
// and moves on by itself when it appears: a USB printer through the system's device-arrival
// notification followed by a wait for Plug and Play to finish, a parallel-port printer by
// polling. Worker threads only read the device check and post 2044 / 2045 to the page.
#include "items/pages/device_wait_thread.h"
#include "wizard/my_dialog.h"

#include <windows.h>
#include <dbt.h>

#include <memory>
#include <string>

struct PageContext;
namespace setup::wizard {
class CMyMessageBox;
}

class CDeviceConnnectDlg : public CMyDialog {
public:
    explicit CDeviceConnnectDlg(PageContext& context);
    ~CDeviceConnnectDlg() override;

    void Enter(const std::string& parameter) override;
    void Leave() override;
    void Configure() override;

    // The Next button's work (also reached by BM_CLICK on it).
    void PressNext();
    bool PollingRuns() const { return polling_.Running(); }
    bool PnpWaitRuns() const { return pnpWait_.Running(); }
    bool NotificationRegistered() const { return notification_ != nullptr; }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    bool PrinterConnected();
    bool PrinterOnParallelPort();
    void RegisterNotification();
    void UnregisterNotification();
    void OnDeviceChange(WPARAM event);
    void OnPnpWaitFinished();
    void OnParallelPrinterFound();
    void Finish(bool forced);
    void LeaveForward(bool forced);
    void EndWarningBox();
    void DeleteDriverIndex() const;

    PageContext& context_;
    std::string warning_;
    HDEVNOTIFY notification_ = nullptr;
    setup::items::DeviceWaitThread polling_;
    setup::items::DeviceWaitThread pnpWait_;
    setup::wizard::CMyMessageBox* warningBox_ = nullptr;  // while the box is open
    bool finishing_ = false;
};
