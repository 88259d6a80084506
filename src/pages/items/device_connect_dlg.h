#pragma once
// The device connection page (page kind DEVICE_CONNECT.): asks the user to connect the printer
// and moves on by itself when it appears: a USB printer through the system's device-arrival
// notification followed by a wait for Plug and Play to finish, a parallel-port printer by
// polling. Worker threads only read the device check and post 2044 / 2045 to the page.
#include "pages/items/device_wait_thread.h"
#include "pages/items/forward_exit.h"
#include "pages/items/page_message_box.h"
#include "wizard/my_dialog.h"

#include <windows.h>
#include <dbt.h>

#include <memory>
#include <string>

struct PageContext;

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
    void RegisterNotification();
    void UnregisterNotification();
    void StartPolling();
    bool StartPnpWait();
    void StopThreads();
    void OnDeviceArrival();
    void OnPnpWaitFinished();
    void OnParallelPrinterFound();
    void Finish(bool forced);
    bool WarningBoxOpen() const;
    void EndWarningBox();
    void DeleteDriverIndex();

    std::string warning_;
    HDEVNOTIFY notification_ = nullptr;
    setup::items::DeviceWaitThread polling_;
    setup::items::DeviceWaitThread pnpWait_;
    std::unique_ptr<setup::items::CPageMessageBox> warningBox_;
    setup::items::CForwardExit exit_;
};
