#pragma once
// A scratch medium, a run's CGlobal over it, the log, a page window and the recording
// WizardServices fake (support/recording_services.h), for the tests of the dialog objects. The page window is
// a plain top-level window that paints a grey background and the objects' shapes, answers
// message 2036 by recording its text, and is driven by a loop with IsDialogMessage like the
// wizard's.
#include "commands/cmd_info.h"
#include "common/api_function.h"
#include "common/log.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "items/item.h"
#include "support/file_text.h"
#include "support/host_path.h"
#include "support/log_lines.h"
#include "support/medium_run_test.h"
#include "support/message_pump.h"
#include "support/recording_services.h"
#include "wizard/dialog_objects.h"
#include "wizard/page_context.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace object_test {

inline constexpr COLORREF kPageColor = RGB(192, 192, 192);
inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 480;

using test_support::RecordingServices;

using test_support::WinePath;

class ObjectTest : public test_support::MediumRunTest {
protected:
    ObjectTest() : MediumRunTest("objtest") {}

    void TearDown() override {
        objects_.reset();
        if (page_) DestroyWindow(page_);
        page_ = nullptr;
        context_.reset();
        items_.reset();
        global_.reset();
        MediumRunTest::TearDown();
    }

    // The medium: data file (model, the picture test module as resource module, languages,
    // items, the test's own data sections), the configure file with the test's objects, the
    // command file and the English and German string files.
    void WriteMedium(const std::string& configure, const std::string& data = {}) {
        std::string resource;
#ifdef SETUP_PICTURE_MODULE
        resource = "RESOURCE_DLL = " + WinePath(SETUP_PICTURE_MODULE) + "\n";
#endif
        Write("Setup.dat", "[PROGRAM_INFO]\nMFG = ObjectTestMaker\nMDL = FS-1\nVIDPID = VID_0482&PID_0001\nPROGRAM_NAME = Object Test\n"
                           "DESTINATION_DIR = " + root_ + "\\dest\n"
                           "[INSTALLER_FILE_INFO]\n" + resource +
                           "[PROGRAM_LANG_INFO]\n0X0009 = English\n0X0007 = Deutsch\n"
                           "[LANGUAGE_ABBR]\n0X0009 = EN\n0X0007 = GR\n" + data);
        Write("data\\kxinst.kxi", "[DLG_COMMON]\nCAPTION = Object Test\n" + configure);
        Write("data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n");
        Write("data\\String\\Lang_EN.str",
              "[MESSAGES]\nLANG_ENGLISH = English\nLANG_GERMAN = German\nLANG_TEXT = English $LANG_ABBR$\n");
        Write("data\\String\\Lang_GR.str", "[MESSAGES]\nLANG_ENGLISH = Englisch\nLANG_GERMAN = Deutsch\n");
    }

    // The run over the medium and the page's object list (no window yet). The objects need
    // only the environment; a test of the result list asks for the items too.
    setup::wizard::CDialogObjects& StartWithItems() {
        withItems_ = true;
        return Start();
    }
    setup::wizard::CDialogObjects& Start() {
        global_ = std::make_unique<CGlobal>();
        const bool started = global_->Initialise(medium_ + "\\Setup.exe");
        EXPECT_TRUE(started);
        if (!started) {
            for (const std::string& line : LogLines()) ADD_FAILURE() << line;
        }
        if (withItems_) {
            items_ = std::make_unique<CItem>(*global_);
            items_->LoadItems();
        }
        api_.Bind();
        context_ = std::make_unique<PageContext>(PageContext{*global_, items_.get(), nullptr, api_, services_});
        objects_ = std::make_unique<setup::wizard::CDialogObjects>(*context_);
        return *objects_;
    }

    // A visible page window with the objects' controls on it.
    HWND ShowPage() {
        page_ = CreatePage(this);
        EXPECT_NE(page_, nullptr);
        objects_->CreateControls(page_);
        ShowWindow(page_, SW_SHOWNORMAL);
        UpdateWindow(page_);
        Pump(50);
        return page_;
    }

    // Runs the page's messages for about `milliseconds`, through IsDialogMessage as the wizard does.
    void Pump(DWORD milliseconds) { test_support::PumpFor(milliseconds, page_); }
    // Runs the page's messages until `done` (false when it never came); for what the window
    // system delivers in its own time (activation, pointer moves).
    bool PumpUntil(const std::function<bool()>& done) { return test_support::PumpUntil(done, test_support::kPatientMs, page_); }
    // The page as the active window, as after a person's click on it.
    void ActivatePage() {
        SetForegroundWindow(page_);
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == page_; })) << "the page did not become active";
    }

    HWND Child(const char* className, int index = 0) const {
        HWND found = nullptr;
        for (int i = 0; i <= index; ++i) {
            found = FindWindowExA(page_, found, className, nullptr);
            if (!found) return nullptr;
        }
        return found;
    }

    bool LogContains(const std::string& part) const { return test_support::AnyLineHas(LogLines(), part); }

    std::unique_ptr<CGlobal> global_;
    std::unique_ptr<CItem> items_;
    bool withItems_ = false;
    CAPIFunction api_;
    RecordingServices services_;
    std::unique_ptr<PageContext> context_;
    std::unique_ptr<setup::wizard::CDialogObjects> objects_;
    HWND page_ = nullptr;
    DWORD pageExStyle_ = 0;  // WS_EX_LAYOUTRTL for a right-to-left page
    std::vector<std::string> descriptions_;  // texts of message 2036, in order

private:
    // A real dialog, as the pages are: the dialog manager's default button and keyboard apply.
    static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
        auto* test = reinterpret_cast<ObjectTest*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        switch (message) {
            case WM_INITDIALOG:
                return TRUE;
            case WM_CTLCOLORDLG:
                return test ? reinterpret_cast<INT_PTR>(test->pageBrush_) : 0;
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(window, &paint);
                if (test && test->objects_) test->objects_->PaintShapes(dc);
                EndPaint(window, &paint);
                return TRUE;
            }
            case setup::messages::kShowDescription:
                if (test) test->descriptions_.push_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
                return TRUE;
            default:
                return FALSE;
        }
    }
    static HWND CreatePage(ObjectTest* test) {
        struct {
            DLGTEMPLATE header;
            WORD menu, windowClass, title;
        } page{};
        page.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        page.header.dwExtendedStyle = test->pageExStyle_;
        page.header.cx = 100;
        page.header.cy = 100;
        HWND window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &page.header, nullptr, &ObjectTest::PageProc,
                                                 reinterpret_cast<LPARAM>(test));
        if (!window) return nullptr;
        RECT rect{0, 0, kPageWidth, kPageHeight};
        AdjustWindowRectEx(&rect, GetWindowLongA(window, GWL_STYLE), FALSE, GetWindowLongA(window, GWL_EXSTYLE));
        SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER);
        return window;
    }
    HBRUSH pageBrush_ = CreateSolidBrush(kPageColor);

public:
    ~ObjectTest() override { DeleteObject(pageBrush_); }
};

}  // namespace object_test
