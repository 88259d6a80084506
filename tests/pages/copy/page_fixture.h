#pragma once
// Progress and test page pages under test: a scratch medium with the stand-in modules, the
// run's objects, a real top-level window standing for the wizard (the page is its child) and
// the recording WizardServices fake (support/recording_services.h). Shared by the copy,
// install and test page tests.
#include "commands/cmd_info.h"
#include "common/api_function.h"
#include "common/log.h"
#include "environment/global.h"
#include "fileops/destination_folder.h"
#include "fileops/uninstall_record.h"
#include "items/item.h"
#include "printers/my_printer.h"
#include "support/box_answerer.h"
#include "support/file_text.h"
#include "support/host_path.h"
#include "support/log_lines.h"
#include "support/medium_run_test.h"
#include "support/message_pump.h"
#include "support/raw_registry.h"
#include "support/recording_services.h"
#include "support/screen_bitmap.h"
#include "wizard/my_dialog.h"
#include "wizard/page_context.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace page_test {

inline constexpr const char* kBase = "Software\\PageTestMaker";
inline constexpr const char* kInstalling = "Software\\PageTestMaker\\Page Test\\Installing";
inline constexpr const char* kInstalled = "Software\\PageTestMaker\\Page Test\\Installed";
inline constexpr const char* kProgramName = "Page Test";
inline constexpr int kHostWidth = 640;
inline constexpr int kHostHeight = 420;

using test_support::BoxAnswerer;
using test_support::RecordingServices;

inline std::string StandinDir() { return test_support::StandinDirAboveProgram(); }

class PageTest : public test_support::MediumRunTest {
protected:
    PageTest() : MediumRunTest("pagetest") {}

    void SetUp() override {
        MediumRunTest::SetUp();
        if (HasFatalFailure()) return;
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", (root_ + "\\sim.ini").c_str());
        SetEnvironmentVariableA("SETUP_STANDIN_LOG", (root_ + "\\calls.log").c_str());
        CreateHost();
    }
    void TearDown() override {
        pages_.clear();
        if (services_.wizard) DestroyWindow(services_.wizard);
        services_.wizard = nullptr;
        context_.reset();
        printers_.reset();
        items_.reset();
        global_.reset();
        setup::SetRunningRecordKey({});
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", nullptr);
        SetEnvironmentVariableA("SETUP_STANDIN_LOG", nullptr);
        MediumRunTest::TearDown();
    }

    // The data file (model, stand-in modules, destination, the test's sections), the configure
    // file with the test's page sections and a string file with the message box captions.
    void WriteMedium(const std::string& configure, const std::string& data = {}, const std::string& options = {}) {
        const std::string standins = StandinDir();
        Write("Setup.dat", "[PROGRAM_INFO]\nMFG = PageTestMaker\nMDL = FS-1\nVIDPID = VID_0482&PID_0001\n"
                           "PROGRAM_NAME = Page Test\nDESTINATION_DIR = " + Destination() + "\n" + options +
                           "[INSTALLER_FILE_INFO]\nINSTALLER_DLL = " + standins + "\\Kxrun.dll\n"
                           "UTILITY_DLL = " + standins + "\\Kxutil.dll\n"
                           "DIAGNOSIS_DLL = " + standins + "\\Kxdiag.dll\n" + data);
        Write("data\\kxinst.kxi", "[DLG_COMMON]\nCAPTION = Page Test\n" + configure);
        Write("data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n");
        Write("data\\String\\Lang_EN.str", "[MESSAGES]\nBUTTON.OK = OK\nBUTTON.CANCEL = Cancel\n"
                                           "BUTTON.RESUME = Resume\nBUTTON.EXIT = Exit\n");
    }
    void WriteSim(const std::string& text) { test_support::WriteBytes(root_ + "\\sim.ini", text); }
    std::string Destination() const { return root_ + "\\dest"; }

    // The run over the medium; the running record goes under the Installing key.
    void Start() {
        global_ = std::make_unique<CGlobal>();
        ASSERT_TRUE(global_->Initialise(medium_ + "\\Setup.exe"));
        setup::PrepareDestination(global_->Destination(), {});
        printers_ = std::make_unique<CMyPrinter>(*global_);
        items_ = std::make_unique<CItem>(*global_, printers_.get());
        items_->SetPlatformKey("0X00020601");
        items_->LoadItems();
        api_.Bind();
        context_ = std::make_unique<PageContext>(PageContext{*global_, items_.get(), printers_.get(), api_, services_});
        setup::SetRunningRecordKey(std::string(kInstalling) + "\\InstHistory");
    }

    // A page of the kind on `section`, created in the host and shown as the current page.
    template <typename Page>
    Page& Open(const std::string& section) {
        auto page = std::make_unique<Page>(*context_);
        page->SetSection(section);
        EXPECT_TRUE(page->Create(services_.wizard));
        Page& shown = *page;
        pages_.push_back(std::move(page));
        SetWindowPos(shown.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        services_.current = &shown;
        return shown;
    }

    void Pump() { test_support::PumpPending(); }
    // Pumps until `done` or the time runs out; false on time-out.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = test_support::kPatientMs) {
        return test_support::PumpUntil(done, timeoutMs);
    }

    // With SETUP_PAGE_SHOTS set: the host window as <dir>\<name>.bmp, for a person to look at.
    void Screenshot(const std::string& name) {
        char dir[MAX_PATH] = {};
        if (GetEnvironmentVariableA("SETUP_PAGE_SHOTS", dir, MAX_PATH) == 0) return;
        Pump();
        UpdateWindow(services_.wizard);
        RECT r{};
        GetWindowRect(services_.wizard, &r);
        test_support::SaveScreenBitmap(r, std::string(dir) + "\\" + name + ".bmp");
    }

    bool Logged(const std::string& part) const { return test_support::AnyLineHas(LogLines(), part); }
    static std::string WindowText(HWND window) {
        char text[1024] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::unique_ptr<CGlobal> global_;
    std::unique_ptr<CMyPrinter> printers_;
    std::unique_ptr<CItem> items_;
    CAPIFunction api_;
    RecordingServices services_;
    std::unique_ptr<PageContext> context_;
    std::vector<std::unique_ptr<CMyDialog>> pages_;

private:
    // As the wizard's frame does: its deactivation is told to its page, whose dialog handling
    // then keeps the control that has the focus, and the focus it is given goes on to the page,
    // which gives it back to that control (a late activation after a message box would
    // otherwise leave the focus on the frame or the page's first control).
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
            if (HWND page = GetWindow(window, GW_CHILD); page != nullptr) SendMessageA(page, WM_ACTIVATE, wParam, lParam);
        }
        if (message == WM_SETFOCUS) {
            if (HWND page = GetWindow(window, GW_CHILD); page != nullptr) {
                SetFocus(page);
                return 0;
            }
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    void CreateHost() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PageTestWizard";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassA(&wc);
        RECT frame{0, 0, kHostWidth, kHostHeight};
        AdjustWindowRect(&frame, WS_CAPTION | WS_SYSMENU, FALSE);
        services_.wizard = CreateWindowExA(0, "PageTestWizard", kProgramName, WS_CAPTION | WS_SYSMENU | WS_VISIBLE |
                                           WS_CLIPCHILDREN, 40, 40, frame.right - frame.left,
                                           frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, nullptr);
    }
};

}  // namespace page_test
