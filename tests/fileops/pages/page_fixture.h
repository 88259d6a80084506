/*
 * Tests call WriteMedium and WriteSim to lay out the scratch medium. Start then builds CGlobal,
 * CMyPrinter, CItem, the bound API functions and the PageContext, and Open<Page> creates a page in
 * the host window and makes it services_.current. Pump and PumpUntil drive the message loop while
 * the page works, and BoxAnswerer clicks message boxes from another thread. RecordingServices
 * keeps every wizard request in public vectors for assertions. TearDown destroys pages before the
 * host and the context before the objects it refers to, then clears the registry tree and the
 * variables SetUp set.
 */
#pragma once
// Progress and test page pages under test: a scratch medium with the stand-in modules, the
// run's objects, a real top-level window standing for the wizard (the page is its child) and a
// WizardServices fake that records what the page asks of the wizard. Shared by the copy,
// install and test page tests.
#include "commands/cmd_info.h"
#include "environment/global.h"
#include "environment/log.h"
#include "fileops/uninstall_record.h"
#include "items/item.h"
#include "modules/api_function.h"
#include "printers/my_printer.h"
#include "support/file_text.h"
#include "support/raw_registry.h"
#include "support/scratch_folder.h"
#include "wizard/my_dialog.h"
#include "wizard/page_context.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace page_test {

// Root key that SetUp and TearDown delete as a tree, so each test starts without records left by
// an earlier one; the Installing and Installed keys lie under it.
inline constexpr const char* kBase = "Software\\PageTestMaker";
inline constexpr const char* kInstalling = "Software\\PageTestMaker\\Page Test\\Installing";
inline constexpr const char* kInstalled = "Software\\PageTestMaker\\Page Test\\Installed";
inline constexpr const char* kProgramName = "Page Test";
// Client size of the host; CreateHost grows the outer frame so the client area is exactly 640 by
// 420.
inline constexpr int kHostWidth = 640;
inline constexpr int kHostHeight = 420;

// Fake wizard: each call is appended to a vector or counted, and RunCommand always reports
// success. onRun lets a test act while the page is still inside RunCommand.
class RecordingServices : public WizardServices {
public:
    HWND WizardWindow() const override { return wizard; }
    HWND BackgroundWindow() const override { return nullptr; }
    bool Silent() const override { return false; }
    bool RunCommand(const CMD_INFO& command) override {
        run.push_back(command);
        if (onRun) onRun(command);
        return true;
    }
    void PostCommand(const CMD_INFO& command) override { posted.push_back(command); }
    void PostWizardMessage(UINT message, WPARAM wParam) override { messages.push_back({message, wParam}); }
    void RunEndCommand() override { ++endCommands; }
    void SetCloseBlocked(bool blocked) override { closeBlocked.push_back(blocked); }
    CMyDialog* CurrentPage() override { return current; }
    void KeepHardwareWizardInFront() override { ++hardwareWizardInFront; }
    void CountItemResult(bool success) override { itemResults.push_back(success); }

    // The type of each command run, in run order, so a test can compare whole sequences.
    std::vector<std::string> RunTypes() const {
        std::vector<std::string> types;
        for (const CMD_INFO& c : run) types.push_back(c.type);
        return types;
    }

    HWND wizard = nullptr;
    CMyDialog* current = nullptr;
    std::vector<CMD_INFO> run;
    std::vector<CMD_INFO> posted;
    std::vector<std::pair<UINT, WPARAM>> messages;
    std::vector<bool> closeBlocked;
    int endCommands = 0;
    int hardwareWizardInFront = 0;
    std::vector<bool> itemResults;
    std::function<void(const CMD_INFO&)> onRun;
};

// The stand-in modules: <build>/standins, found upward from the test program.
inline std::string StandinDir() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // For C:\b\tests\x.exe the candidates are C:\b\tests\standins, then C:\b\standins, and so on,
    // at most six levels up; the first holding Kxrun.dll wins.
    for (int up = 0; up < 6; ++up) {
        std::size_t cut = folder.find_last_of('\\');
        if (cut == std::string::npos) break;
        folder.resize(cut);
        std::string candidate = folder + "\\standins";
        if (GetFileAttributesA((candidate + "\\Kxrun.dll").c_str()) != INVALID_FILE_ATTRIBUTES) return candidate;
    }
    // Empty when no level has the folder; WriteMedium then writes module paths that begin with a
    // backslash.
    return {};
}

// Presses a button of the program's own message box from another thread, as a person would:
// waits for the box (a dialog of this process with the box's buttons 1079 and 1080), runs
// `before` (it may look around while the box is open), then clicks.
class BoxAnswerer {
public:
    struct Answer {
        int button;                    // 1079 first, 1080 second
        std::function<void(HWND)> before;
    };
    // The thread starts at once and works through the answers in order, one box per answer.
    explicit BoxAnswerer(std::vector<Answer> answers) : answers_(std::move(answers)) {
        thread_ = std::thread([this] { Run(); });
    }
    // stop_ ends a pending search for a box. The wait for a clicked box to close does not check
    // it, so the join can still take up to about 5 seconds.
    ~BoxAnswerer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int Answered() const { return answered_; }
    const std::vector<std::string>& Texts() const { return texts_; }

private:
    // EnumWindows callback: it stops at the first visible window of this process that has both
    // buttons, writing it through `found`.
    static BOOL CALLBACK Find(HWND window, LPARAM found) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(window) && GetDlgItem(window, 1079) &&
            GetDlgItem(window, 1080)) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    void Run() {
        for (const Answer& answer : answers_) {
            HWND box = nullptr;
            // Up to 3000 tries 10 ms apart, about 30 seconds, for the box to appear.
            for (int tries = 0; !stop_ && box == nullptr && tries < 3000; ++tries) {
                EnumWindows(Find, reinterpret_cast<LPARAM>(&box));
                if (box == nullptr) Sleep(10);
            }
            // A box that never appears ends the thread; the answers after it are not given, and
            // Answered() stays below their count.
            if (box == nullptr) return;
            char text[1024] = {};
            // The text of control 1008 is read before answering and kept in Texts() in answer
            // order.
            GetDlgItemTextA(box, 1008, text, sizeof text);
            texts_.push_back(text);
            if (answer.before) answer.before(box);
            // Counted before the click: the page may run on and the test read the count before the
            // click's SendMessage returns here.
            ++answered_;
            SendMessageA(GetDlgItem(box, answer.button), BM_CLICK, 0, 0);
            // Waits up to 5 seconds for the box to close, so the next search does not find the
            // same box again.
            for (int tries = 0; tries < 500 && IsWindow(box); ++tries) Sleep(10);
        }
    }
    std::vector<Answer> answers_;
    std::vector<std::string> texts_;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

class PageTest : public ::testing::Test {
protected:
    // The scratch folder must exist before anything is written into it. The log is made active
    // before Start builds the run's objects, and the two SETUP_STANDIN variables point at sim.ini
    // and calls.log in the scratch root.
    void SetUp() override {
        ASSERT_TRUE(scratch_.Created());
        CreateDirectoryA(medium_.c_str(), nullptr);
        CreateDirectoryA(logDir_.c_str(), nullptr);
        // Clears records left by an earlier test before this one starts.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        log_ = std::make_unique<CLog>(medium_ + "\\Setup.exe", logDir_);
        SetActiveLog(log_.get());
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", (root_ + "\\sim.ini").c_str());
        SetEnvironmentVariableA("SETUP_STANDIN_LOG", (root_ + "\\calls.log").c_str());
        CreateHost();
    }
    void TearDown() override {
        // Order matters: pages are children of the host and were built from the context, and the
        // context refers to global_, items_ and printers_. items_ was given printers_, so each
        // object goes before what it uses.
        pages_.clear();
        if (services_.wizard) DestroyWindow(services_.wizard);
        services_.wizard = nullptr;
        context_.reset();
        printers_.reset();
        items_.reset();
        global_.reset();
        // Clears the running record key Start set, so a later test does not write under this one's
        // key.
        setup::SetRunningRecordKey({});
        SetActiveLog(nullptr);
        log_.reset();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", nullptr);
        SetEnvironmentVariableA("SETUP_STANDIN_LOG", nullptr);
    }

    void Write(const std::string& relative, const std::string& text) {
        std::string path = medium_ + "\\" + relative;
        // Creates each parent folder below medium_ in turn. For data\String\Lang_EN.str it makes
        // medium\data, then medium\data\String; medium_ itself already exists from SetUp.
        for (std::size_t pos = medium_.size() + 1; (pos = path.find('\\', pos)) != std::string::npos; ++pos)
            CreateDirectoryA(path.substr(0, pos).c_str(), nullptr);
        test_support::WriteBytes(path, text);
    }
    // The data file (model, stand-in modules, destination, the test's sections), the configure
    // file with the test's page sections and a string file with the message box captions.
    void WriteMedium(const std::string& configure, const std::string& data = {}, const std::string& options = {}) {
        const std::string standins = StandinDir();
        // `options` lands inside [PROGRAM_INFO] just before the next section header, so it must
        // end with a newline. `data` is appended after the module section, so it must bring its
        // own section headers.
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
        // Must follow WriteMedium, since it starts from the medium's Setup.exe path; the platform
        // key is set before LoadItems.
        global_ = std::make_unique<CGlobal>();
        ASSERT_TRUE(global_->Initialise(medium_ + "\\Setup.exe"));
        printers_ = std::make_unique<CMyPrinter>(*global_);
        items_ = std::make_unique<CItem>(*global_, printers_.get());
        items_->SetPlatformKey("0X00020601");
        items_->LoadItems();
        api_.Bind();
        // The context refers to these members, so they must outlive it; TearDown resets it before
        // them.
        context_ = std::make_unique<PageContext>(PageContext{*global_, *items_, *printers_, api_, services_});
        setup::SetRunningRecordKey(std::string(kInstalling) + "\\InstHistory");
    }

    // A page of the kind on `section`, created in the host and shown as the current page.
    template <typename Page>
    Page& Open(const std::string& section) {
        // pages_ owns the page, so its window lives until TearDown. A failed Create is recorded as
        // a test failure, but the page is still returned.
        auto page = std::make_unique<Page>(*context_);
        page->SetSection(section);
        EXPECT_TRUE(page->Create(services_.wizard));
        Page& shown = *page;
        pages_.push_back(std::move(page));
        // Raised and shown without resizing, then made services_.current so CurrentPage() reports
        // it.
        SetWindowPos(shown.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        services_.current = &shown;
        return shown;
    }

    void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Pumps until `done` or the time runs out; false on time-out.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            // Sleeps up to 20 ms or until input arrives, so posted work is pumped at once and an
            // idle wait does not spin.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            Pump();
        }
        // One last pump after done() turns true handles messages posted just before it did.
        Pump();
        return true;
    }

    // With SETUP_PAGE_SHOTS set: the host window as <dir>\<name>.bmp, for a person to look at.
    void Screenshot(const std::string& name) {
        char dir[MAX_PATH] = {};
        if (GetEnvironmentVariableA("SETUP_PAGE_SHOTS", dir, MAX_PATH) == 0) return;
        Pump();
        UpdateWindow(services_.wizard);
        RECT r{};
        GetWindowRect(services_.wizard, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = w;
        // A positive height makes a bottom-up bitmap, the row order the file stores.
        bi.bmiHeader.biHeight = h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        // Copies from the screen at the window's position, so anything covering the window appears
        // in the picture.
        BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        // Rows are padded to 4 bytes: a width of 641 pixels gives 1923 bytes, rounded up to 1924.
        const DWORD stride = ((w * 3 + 3) / 4) * 4, size = stride * h;
        // File header with the total size and the offset of the pixel data, which starts right
        // after the two headers.
        BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader + size), 0, 0,
                            static_cast<DWORD>(sizeof fh + sizeof bi.bmiHeader)};
        std::string bytes(reinterpret_cast<const char*>(&fh), sizeof fh);
        bytes.append(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
        bytes.append(static_cast<const char*>(bits), size);
        test_support::WriteBytes(std::string(dir) + "\\" + name + ".bmp", bytes);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : test_support::CrLfLines(test_support::ReadBytes(log_->FilePath()))) {
            // Drops a leading bracketed prefix: a line "[x]  text" yields "text", and lines
            // without both the bracket and the separator are kept whole.
            std::size_t close = line.find("]  ");
            lines.push_back(close != std::string::npos && line[0] == '[' ? line.substr(close + 3) : line);
        }
        return lines;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : LogLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string WindowText(HWND window) {
        char text[1024] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    static bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    // Declared first, so root_, medium_ and logDir_, which are initialised from it in declaration
    // order, see a built folder.
    test_support::ScratchFolder scratch_{"pagetest"};
    const std::string root_ = scratch_.Path();
    const std::string medium_ = scratch_.File("medium");
    const std::string logDir_ = scratch_.File("log");
    std::unique_ptr<CLog> log_;
    std::unique_ptr<CGlobal> global_;
    std::unique_ptr<CMyPrinter> printers_;
    std::unique_ptr<CItem> items_;
    CAPIFunction api_;
    RecordingServices services_;
    std::unique_ptr<PageContext> context_;
    std::vector<std::unique_ptr<CMyDialog>> pages_;

private:
    // A second RegisterClassA in the same process fails because the class already exists; the
    // window is still created from the first registration.
    void CreateHost() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PageTestWizard";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassA(&wc);
        RECT frame{0, 0, kHostWidth, kHostHeight};
        // Grows the rectangle by the caption and borders so the client area is kHostWidth by
        // kHostHeight.
        AdjustWindowRect(&frame, WS_CAPTION | WS_SYSMENU, FALSE);
        services_.wizard = CreateWindowExA(0, "PageTestWizard", kProgramName, WS_CAPTION | WS_SYSMENU | WS_VISIBLE |
                                           WS_CLIPCHILDREN, 40, 40, frame.right - frame.left,
                                           frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, nullptr);
    }
};

}  // namespace page_test
