#pragma once
// Pages of the dialog framework under test: a scratch medium, the run's objects over it, a
// real top-level window standing for the wizard (pages are its children) and the recording
// WizardServices fake (support/recording_services.h). Messages run through a
// loop with IsDialogMessage on the page, as in the wizard.
#include "commands/cmd_info.h"
#include "common/api_function.h"
#include "common/log.h"
#include "environment/global.h"
#include "items/item.h"
#include "printers/my_printer.h"
#include "support/file_text.h"
#include "support/log_lines.h"
#include "support/medium_run_test.h"
#include "support/message_pump.h"
#include "support/recording_services.h"
#include "wizard/my_dialog.h"
#include "wizard/page_context.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace dialog_test {

inline constexpr int kHostWidth = 700;
inline constexpr int kHostHeight = 520;

using test_support::RecordingServices;

class DialogTest : public test_support::MediumRunTest {
protected:
    DialogTest() : MediumRunTest("dlgtest") {}

    void TearDown() override {
        pages_.clear();
        if (host_) DestroyWindow(host_);
        host_ = nullptr;
        context_.reset();
        printers_.reset();
        items_.reset();
        global_.reset();
        CMyDialog::SetDialogBackColor(false, 0);
        MediumRunTest::TearDown();
    }

    // Data file (with `options` in OPTION and further sections `data`), the configure file.
    void WriteMedium(const std::string& configure, const std::string& options = {}, const std::string& data = {}) {
        Write("Setup.dat", "[PROGRAM_INFO]\nMFG = DialogTestMaker\nMDL = FS-1\nVIDPID = VID_0482&PID_0001\n"
                           "PROGRAM_NAME = Dialog Test\nDESTINATION_DIR = " + root_ + "\\dest\n"
                           "[OPTION]\n" + options + data);
        Write("data\\kxinst.kxi", configure);
        Write("data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n");
        Write("data\\String\\Lang_EN.str", "[MESSAGES]\nMSG_HELLO = Hello from the string file\n");
    }

    // The run over the medium. Pages of the framework need only the environment; the wizard
    // and a page's result list need the items and printers too.
    void Start() {
        global_ = std::make_unique<CGlobal>();
        ASSERT_TRUE(global_->Initialise(medium_ + "\\Setup.exe"));
        if (withItems_) {
            items_ = std::make_unique<CItem>(*global_);
            items_->LoadItems();
            printers_ = std::make_unique<CMyPrinter>(*global_);
        }
        api_.Bind();
        context_ = std::make_unique<PageContext>(PageContext{*global_, items_.get(), printers_.get(), api_, services_});
        host_ = CreateHost();
        services_.wizard = host_;
    }

    void StartWithItems() {
        withItems_ = true;
        Start();
    }

    // A page of `section` created in the host and shown there, as the wizard shows it.
    CMyDialog& Page(const std::string& section, int templateId = 200) {
        pages_.push_back(std::make_unique<CMyDialog>(templateId, *context_));
        CMyDialog& page = *pages_.back();
        page.SetSection(section);
        EXPECT_TRUE(page.Create(host_));
        return page;
    }
    void Show(CMyDialog& page) {
        EXPECT_TRUE(page.Refresh());
        SetWindowPos(page.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
        ShowWindow(page.Window(), SW_SHOW);
        ActivateHost();
        page.Enter({});
        Pump(50);
    }
    // The window manager activates a window a while after it is asked to, more so on a loaded
    // machine: the page takes the keyboard focus only once its host is the active window.
    void ActivateHost() {
        SetForegroundWindow(host_);
        const bool active = test_support::PumpUntil(
            [&] { return GetForegroundWindow() == host_ && GetActiveWindow() == host_; }, test_support::kPatientMs,
            pages_.empty() ? nullptr : pages_.back()->Window());
        EXPECT_TRUE(active) << "the host window did not become the active window; the foreground is \""
                            << Text(GetForegroundWindow()) << "\"";
    }

    // Runs messages for about `milliseconds`, through IsDialogMessage on the page as the wizard does.
    void Pump(DWORD milliseconds, HWND dialog = nullptr) {
        if (dialog == nullptr && !pages_.empty()) dialog = pages_.back()->Window();
        test_support::PumpFor(milliseconds, dialog);
    }

    // A key pressed and released on the window with the focus.
    void Key(WPARAM key) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        PostMessageA(focus, WM_KEYDOWN, key, 1);
        PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
        Pump(50);
    }
    void AltLetter(char letter) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        PostMessageA(focus, WM_SYSCHAR, static_cast<WPARAM>(letter), 0x20000001);
        Pump(50);
    }

    // The child's rectangle in its page's client coordinates.
    static RECT ChildRect(HWND page, HWND child) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    static std::string Text(HWND window) {
        char text[512] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    bool LogContains(const std::string& part) const { return test_support::AnyLineHas(LogLines(), part); }

    std::unique_ptr<CGlobal> global_;
    std::unique_ptr<CItem> items_;
    std::unique_ptr<CMyPrinter> printers_;
    bool withItems_ = false;
    CAPIFunction api_;
    RecordingServices services_;
    std::unique_ptr<PageContext> context_;
    HWND host_ = nullptr;
    std::vector<std::unique_ptr<CMyDialog>> pages_;

private:
    static HWND CreateHost() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = "DialogTestHost";
        RegisterClassA(&windowClass);  // fails harmlessly when an earlier test registered it
        RECT rect{0, 0, kHostWidth, kHostHeight};
        AdjustWindowRect(&rect, WS_CAPTION | WS_SYSMENU, FALSE);
        HWND host = CreateWindowExA(WS_EX_CONTROLPARENT, "DialogTestHost", "Dialog test", WS_CAPTION | WS_SYSMENU, 0, 0,
                                    rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        ShowWindow(host, SW_SHOW);
        return host;
    }
};

}  // namespace dialog_test
