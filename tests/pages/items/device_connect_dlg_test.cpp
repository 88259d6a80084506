// The device connection page in a real window, with the printer staged through the stand-ins'
// simulation file: Next with and without a printer, the warning box answered by a person, a
// parallel-port printer found by polling, and a USB arrival with the Plug and Play wait.
#include "pages/copy/page_fixture.h"

#include "common/window_messages.h"
#include "pages/items/device_connect_dlg.h"
#include "pages/items/item_pages_ids.h"

#include <dbt.h>

using namespace page_test;

namespace {

// FIXED.NEXT posts a command that opens COPYFILE.COPY. The tests use this to tell the page's own
// Next command apart from a navigation message.
constexpr const char* kPage =
    "[DEVICE_CONNECT.WAIT]\nDLG_RECT = 0, 0, 600, 400\nFIXED_NEXT = FIXED.NEXT\n"
    "CONNECT_WARNNING_MSG = Connect the printer and switch it on.\nNUM_OF_OBJ = 0\n"
    "[FIXED.NEXT]\nPOSITION = 500, 360\nSIZE = 85, 26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = COPYFILE.COPY\n";
// Device simulation contents, one device each. The tests expect kUsbPrinter and kParallelPrinter
// to count as a connected printer, and kOtherDevice not to. kUsbOnly is an OPTION section for the
// medium.
constexpr const char* kUsbPrinter = "[USB]\nCount=1\n[USB.0]\nMFG=PageTestMaker\nMDL=FS-1\nPort=USB001\n";
constexpr const char* kParallelPrinter = "[USB]\nCount=1\n[USB.0]\nVIDPID=VID_0482&PID_0001\nPort=LPT1\n";
constexpr const char* kOtherDevice = "[USB]\nCount=1\n[USB.0]\nMFG=Other\nMDL=Scanner\nPort=USB002\n";
constexpr const char* kUsbOnly = "[OPTION]\nUSB_ONLY = 1\n";

class DeviceConnectTest : public PageTest {
protected:
    CDeviceConnnectDlg& Show() {
        CDeviceConnnectDlg& page = Open<CDeviceConnnectDlg>("DEVICE_CONNECT.WAIT");
        // Refresh is expected to succeed on this configuration.
        EXPECT_TRUE(page.Refresh());
        page.Enter({});
        Pump();
        return page;
    }
    void PressNext(CDeviceConnnectDlg& page) {
        SendMessageA(GetDlgItem(page.Window(), IDC_DEVICE_NEXT), BM_CLICK, 0, 0);
        Pump();
    }
    // True only for a single kNavigate / kNavigateNext message with nothing posted. This excludes
    // leaving through the Next command, which is posted.
    bool WentToNextPage() const {
        return services_.messages.size() == 1 && services_.messages[0].first == setup::messages::kNavigate &&
               services_.messages[0].second == setup::messages::kNavigateNext && services_.posted.empty();
    }
    // What the system sends the page when a USB device interface arrives.
    static void DeviceArrives(HWND page) {
        DEV_BROADCAST_DEVICEINTERFACE_A arrival{};
        arrival.dbcc_size = sizeof arrival;
        arrival.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        SendMessageA(page, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&arrival));
    }
};

TEST_F(DeviceConnectTest, NextWithThePrinterConnectedGoesToTheNextPage) {
    WriteMedium(kPage, {}, {});
    WriteSim(kUsbPrinter);
    Start();
    CDeviceConnnectDlg& page = Show();
    // Registration may fail where the tests run, so the log line is accepted instead.
    EXPECT_TRUE(page.NotificationRegistered() || Logged("RegisterDeviceNotification fail"));
    Screenshot("device_connect");
    PressNext(page);
    EXPECT_TRUE(WentToNextPage());
    // After leaving, polling has stopped and the notification is unregistered.
    EXPECT_FALSE(page.PollingRuns());
    EXPECT_FALSE(page.NotificationRegistered());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page.Window(), IDC_DEVICE_NEXT)));
    // The page has already left, so the second press adds no message.
    PressNext(page);  // left already: nothing more
    EXPECT_EQ(services_.messages.size(), 1u);
}

TEST_F(DeviceConnectTest, WithoutPrinterTheWarningComesBackUntilCancelled) {
    WriteMedium(kPage, {}, {});
    WriteSim(kOtherDevice);  // another kind of device does not count
    Start();
    CDeviceConnnectDlg& page = Show();
    {
        BoxAnswerer answers({{1079, nullptr}, {1080, nullptr}});  // OK: check again; then Cancel
        PressNext(page);
        // The warning came twice with the same text: once for the first Next, and once more after
        // the first answer, because the device was still missing.
        EXPECT_EQ(answers.Answered(), 2);
        EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"Connect the printer and switch it on.",
                                                             "Connect the printer and switch it on."}));
    }
    // Not forced: the page's own Next command.
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "COPYFILE.COPY");
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(DeviceConnectTest, ThePrinterConnectedWhileTheWarningIsOpenCountsOnOk) {
    WriteMedium(kPage, {}, {});
    Start();
    CDeviceConnnectDlg& page = Show();
    // The printer is written to the simulation from the box's answer callback, so it appears while
    // the warning is open.
    BoxAnswerer answers({{1079, [this](HWND) { WriteSim(kUsbPrinter); }}});
    PressNext(page);
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_TRUE(WentToNextPage());
}

TEST_F(DeviceConnectTest, AParallelPrinterIsFoundByPolling) {
    WriteMedium(kPage, {}, {});
    Start();
    CDeviceConnnectDlg& page = Show();
    EXPECT_TRUE(page.PollingRuns());
    WriteSim(kParallelPrinter);
    // No Next press here: the polling alone must find the printer and move the page on.
    EXPECT_TRUE(PumpUntil([this] { return !services_.messages.empty(); }));
    EXPECT_TRUE(WentToNextPage());
    EXPECT_FALSE(page.PollingRuns());
}

TEST_F(DeviceConnectTest, UsbOnlyDoesNotPoll) {
    WriteMedium(kPage, kUsbOnly, {});
    WriteSim(kParallelPrinter);
    Start();
    CDeviceConnnectDlg& page = Show();
    EXPECT_FALSE(page.PollingRuns());
    // The condition never holds, so this pumps for the whole 2500 span to give any poll time to
    // fire.
    PumpUntil([] { return false; }, 2500);
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(DeviceConnectTest, UsbArrivalWaitsForPlugAndPlayAndMovesOn) {
    WriteMedium(kPage, kUsbOnly, {});
    Start();
    CDeviceConnnectDlg& page = Show();
    DeviceArrives(page.Window());  // nothing connected yet: ignored
    Pump();
    EXPECT_FALSE(page.PnpWaitRuns());
    EXPECT_TRUE(services_.messages.empty());
    // Only once the simulation has a printer does an arrival start the Plug and Play wait, and
    // after it the page moves on.
    WriteSim(kUsbPrinter);
    DeviceArrives(page.Window());
    EXPECT_TRUE(PumpUntil([this] { return !services_.messages.empty(); }));
    EXPECT_TRUE(WentToNextPage());
}

TEST_F(DeviceConnectTest, AnArrivalLocksTheOpenWarningAndEndsIt) {
    WriteMedium(kPage, kUsbOnly, {});
    Start();
    CDeviceConnnectDlg& page = Show();
    bool buttonsLocked = false;
    HWND pageWindow = page.Window();
    // Inside the answer callback, the arrival is sent to the page while the box is still open.
    // buttonsLocked records whether that arrival disabled control 1079 of the box.
    BoxAnswerer answers({{1079, [&](HWND box) {
                              WriteSim(kUsbPrinter);
                              DeviceArrives(pageWindow);
                              buttonsLocked = !IsWindowEnabled(GetDlgItem(box, 1079));
                          }}});
    PressNext(page);
    EXPECT_TRUE(buttonsLocked);
    EXPECT_TRUE(PumpUntil([this] { return !services_.messages.empty(); }));
    EXPECT_TRUE(WentToNextPage());
    EXPECT_TRUE(services_.posted.empty());  // the box's end did not leave the page a second time
}

TEST_F(DeviceConnectTest, WithoutWarningTextAndPrinterNextLeavesByTheNextCommand) {
    // A bare section: no warning text, no placement keys, and only the Next command.
    WriteMedium("[DEVICE_CONNECT.WAIT]\nFIXED_NEXT = FIXED.NEXT\n[FIXED.NEXT]\nCMD_TYPE = CT_OPEN_DLG\n"
                "CMD_PARAM1 = COPYFILE.COPY\n",
                kUsbOnly, {});
    Start();
    CDeviceConnnectDlg& page = Show();
    PressNext(page);  // the box has no text to show: it counts as not answered with OK
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "COPYFILE.COPY");
}

}  // namespace
