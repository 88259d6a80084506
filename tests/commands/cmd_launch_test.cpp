// Launching programs and documents: path resolution, the silent wait, the wizard's wait thread
// and message 2040, missing targets, the launch-target check of page objects.
#include "command_fixture.h"

#include "commands/launch_target.h"
#include "common/window_messages.h"
#include "support/message_pump.h"

namespace command_test {
namespace {

class CmdLaunchTest : public CommandTest {
protected:
    // installer_task.exe as <root>\tools\task.exe, beside the medium.
    std::string PlaceTask() {
        std::string folder = Scratch("tools");
        CreateDirectoryA(folder.c_str(), nullptr);
        std::string task = folder + "\\task.exe";
        EXPECT_TRUE(CopyFileA((StandinDir() + "\\installer_task.exe").c_str(), task.c_str(), FALSE));
        return task;
    }
};

// Records message 2040 on a real (hidden) wizard window.
struct EndedWindow {
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == setup::messages::kProgramEnded) {
            auto* self = reinterpret_cast<EndedWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            self->ended.push_back(static_cast<int>(wParam));
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    EndedWindow() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CmdTestWizard";
        RegisterClassA(&wc);
        window = CreateWindowA("CmdTestWizard", "wizard", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               wc.hInstance, nullptr);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~EndedWindow() { DestroyWindow(window); }
    // Pumps messages until 2040 arrived (or a generous time passed).
    bool WaitForEnd() {
        return test_support::PumpUntil([this] { return !ended.empty(); });
    }
    HWND window = nullptr;
    std::vector<int> ended;
};

TEST_F(CmdLaunchTest, SilentWaitRunsBesideTheMediumInTheProgramsFolder) {
    PlaceTask();
    WriteMedium("", "");
    CCmdOperator& op = Start(nullptr);
    // "..\" names the folder beside the medium; the working folder is the program's.
    EXPECT_TRUE(op.RunCommandLine("CT_EXE_FILE_WAIT = ..\\tools\\task.exe, /delay 300 /write done.txt"));
    EXPECT_TRUE(FileExists(Scratch("tools\\done.txt")));  // waited for, in the tools folder
}

TEST_F(CmdLaunchTest, WizardWaitDisablesAndMessage2040EnablesAgain) {
    std::string task = PlaceTask();
    WriteMedium("", "");
    EndedWindow window;
    FakeWizard wizard;
    wizard.window = window.window;
    CCmdOperator& op = Start(&wizard);
    struct Case {
        const char* type;
        int front;
    } cases[] = {{"CT_EXE_FILE_WAIT", 1}, {"CT_EXE_FILE_ACTIVE", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        window.ended.clear();
        EnableWindow(window.window, TRUE);
        EXPECT_TRUE(op.RunCommand(MakeCommand(c.type, task, "/delay 200")));
        EXPECT_FALSE(IsWindowEnabled(window.window));  // returns at once, wizard disabled
        ASSERT_TRUE(window.WaitForEnd());
        EXPECT_EQ(window.ended, std::vector<int>{c.front});
    }
}

TEST_F(CmdLaunchTest, MissingProgramsStartNothing) {
    Write("doc.cmdtestunknown", "x");
    WriteMedium("", "");
    CCmdOperator& op = Start(nullptr);
    struct Case {
        const char* line;
        bool result;
    } cases[] = {
        {"CT_EXE_FILE_NOWAIT", false},
        {"CT_EXE_FILE_NOWAIT = missing.exe", false},
        {"CT_EXE_FILE_NOWAIT = \"..\\tools\\task.exe\"", false},  // quotes fail the existence check
        {"CT_EXE_FILE_WAIT = missing.exe", true},
        {"CT_EXE_FILE_ACTIVE = missing.exe", true},
        {"CT_EXE_AND_TERMINATE = missing.exe", true},
        {"CT_OPEN_FILE_WAIT = missing.txt", false},
        {"CT_OPEN_FILE_NOWAIT", false},
        {"CT_OPEN_MANUAL = missing.pdf", false},
        // Present, but nothing opens it: the error is logged in a silent run; no wait either way.
        {"CT_OPEN_FILE_WAIT = doc.cmdtestunknown", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(op.RunCommandLine(c.line), c.result);
    }
    EXPECT_EQ(quitRequests_, 0);
}

TEST_F(CmdLaunchTest, StartedProgramsAndTermination) {
    std::string task = PlaceTask();
    WriteMedium("", "");
    CCmdOperator& op = Start(nullptr);
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_EXE_FILE_NOWAIT", task, "/write nowait.txt")));
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_EXE_AND_TERMINATE", task)));
    EXPECT_EQ(quitRequests_, 1);
    // No viewer on the medium: logged, and the manual itself is opened.
    EXPECT_TRUE(op.RunCommand(MakeCommand("CT_OPEN_MANUAL", task, "/write manual.txt")));
    EXPECT_TRUE(LogHasPrefix("Open Manual"));
}

TEST_F(CmdLaunchTest, LaunchTargetCheckOfPageObjects) {
    Write("data\\tool.exe", "MZ");
    WriteMedium("", "");
    Start(nullptr);
    struct Case {
        CMD_INFO record;
        bool present;
    } cases[] = {
        {MakeCommand("CT_EXE_FILE_WAIT", ".\\data\\tool.exe"), true},
        {MakeCommand("ct_exe_file_nowait", "data\\missing.exe"), false},
        {MakeCommand("CT_RUNDLL", "missing.dll"), false},
        {MakeCommand("CT_OPEN_MANUAL", Medium("data\\tool.exe")), true},
        {MakeCommand("CT_OPEN_FILE_WAIT", "\"data\\tool.exe\""), false},
        {MakeCommand("CT_OPEN_DLG", "missing.exe"), true},  // not a launch
        {MakeCommand("CT_EXE_FILE_WAIT", ""), true},
        {MakeCommand("", "missing.exe"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.type + " " + c.record.Param(1));
        EXPECT_EQ(IsLaunchTargetPresent(c.record, *global_), c.present);
    }
}

}  // namespace
}  // namespace command_test
