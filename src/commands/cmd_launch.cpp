// Launching programs, documents, addresses, folders and manuals, and the wait for a started
// program.
#include "commands/cmd_operator.h"

#include "commands/command_line.h"
#include "commands/launch_target.h"
#include "commands/wizard_host.h"
#include "common/log.h"
#include "common/path_text.h"
#include "common/window_messages.h"
#include "environment/global.h"
#include "fileops/show_error.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

namespace {

// SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT | SEE_MASK_UNICODE
constexpr ULONG kLaunchMask = 0x4140;

// Allocated on the heap by WaitForProgram; once the thread starts, the thread owns it.
struct WaitBlock {
    HWND window;
    HANDLE process;
    bool bringToFront;
};

// Takes ownership of the block and the process handle, so both are freed when the thread returns.
// SendMessageA makes the thread wait until the wizard window has handled the end of the program;
// wParam is 1 to bring the wizard to the front.
DWORD WINAPI WaitThread(void* parameter) {
    std::unique_ptr<WaitBlock> block(static_cast<WaitBlock*>(parameter));
    setup::UniqueKernelHandle process(block->process);
    WaitForSingleObject(process.get(), INFINITE);
    SendMessageA(block->window, setup::messages::kProgramEnded, block->bringToFront ? 1 : 0, 0);
    return 0;
}

// False when the shell could not start it (the reason in the last error). A document handed to
// a program that was already running starts no process: true with an empty handle.
bool ShellExecuteForProcess(HWND owner, const std::string& file, const std::string& arguments,
                            const std::string& folder, setup::UniqueKernelHandle& process) {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = kLaunchMask;
    info.hwnd = owner;
    info.lpVerb = "open";
    info.lpFile = file.c_str();
    // Empty texts are passed as null, so the shell gets no parameters and uses its default folder.
    info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info)) return false;
    // hProcess may be null even on success; the caller treats that as no process to wait for.
    process.reset(info.hProcess);
    return true;
}

bool ShellOpened(HINSTANCE result) {
    // ShellExecuteA gives a value above 32 on success and an error value otherwise.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace

// The system's text for an error: a warning box with a wizard, a log line in a silent run.
static void ReportSystemError(const CommandContext& context, unsigned long code, const std::string& caption) {
    if (context.wizard != nullptr) {
        setup::ShowSystemError(code, caption.c_str());
    } else {
        LogWriteError(code, "%s", caption.c_str());
    }
}

setup::UniqueKernelHandle CCmdOperator::LaunchProgram(const CMD_INFO& record) {
    CGlobal& global = context_.global;
    // Param(1) is expanded, resolved and stripped of blanks and quotes. The working folder is the
    // text before the last separator: "C:\Tools\run.exe" runs in "C:\Tools", and a bare name gets
    // no folder. An empty handle comes back on failure, after the error has been reported.
    std::string path = ResolveLaunchPath(global.Expand(record.Param(1)), global, true);
    path = setup::commands::Trim(path, setup::commands::kBlanksAndQuotes);
    if (path.empty()) return {};
    std::size_t slash = setup::path::LastSeparator(path);
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string arguments = global.Expand(record.Param(2));
    setup::UniqueKernelHandle process;
    if (!ShellExecuteForProcess(ShellOwner(), path, arguments, folder, process)) {
        ReportSystemError(context_, GetLastError(), path);
    }
    return process;
}

void CCmdOperator::WaitForProgram(setup::UniqueKernelHandle process, bool bringToFront) {
    if (!process) return;
    HWND window = context_.wizard ? context_.wizard->MainWindow() : nullptr;
    if (window == nullptr) {
        // No window to tell: a silent run waits here, so the next step sees the program's work.
        WaitForSingleObject(process.get(), INFINITE);
        return;
    }
    // The wizard is disabled while the program runs. In this method it is re-enabled only when the
    // wait thread cannot be started.
    EnableWizard(false);
    auto* block = new WaitBlock{window, process.get(), bringToFront};
    HANDLE thread = CreateThread(nullptr, 0, WaitThread, block, 0, nullptr);
    if (thread == nullptr) {
        LogWriteError(GetLastError(), "Create wait thread fail");
        delete block;
        EnableWizard(true);
        return;
    }
    // Released only after the thread exists, so that exactly one owner closes the handle.
    process.release();  // the thread closes it
    // Closing the thread handle does not stop the thread.
    CloseHandle(thread);
}

bool CCmdOperator::ExeFileNoWait(const CMD_INFO& record) {
    // True only when a process handle came back, so a document handed to a program that was
    // already running gives false.
    return static_cast<bool>(LaunchProgram(record));
}

bool CCmdOperator::ExeFileWait(const CMD_INFO& record) {
    WaitForProgram(LaunchProgram(record), true);
    return true;
}

bool CCmdOperator::ExeFileActive(const CMD_INFO& record) {
    WaitForProgram(LaunchProgram(record), false);
    return true;
}

bool CCmdOperator::ExeAndTerminate(const CMD_INFO& record) {
    // Setup ends only when a process was started.
    if (LaunchProgram(record)) Terminate(false);
    return true;
}

bool CCmdOperator::OpenFile(const CMD_INFO& record) {
    std::string path = ResolveLaunchPath(record.Param(1), context_.global, true);
    if (path.empty()) return false;
    if (!ShellOpened(ShellExecuteA(ShellOwner(), "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL))) {
        ReportSystemError(context_, GetLastError(), path);
    }
    return true;
}

static void LogShellFailure(HINSTANCE result, const char* what) {
    auto value = static_cast<unsigned long>(reinterpret_cast<INT_PTR>(result));
    // 0 and SE_ERR_NOASSOC get their own log text; any other value is logged as an error code.
    if (value == 0) {
        LogWrite("The system is out of memory or resources.\r\n");
    } else if (value == SE_ERR_NOASSOC) {
        LogWrite("There is no association for the specified file type.\r\n");
    } else {
        LogWriteError(value, "%s", what);
    }
}

// First asks the named browser program to open the address as its argument, then lets the shell
// open the address itself. False only when both attempts fail.
bool CCmdOperator::OpenUrl(const CMD_INFO& record) {
    const std::string& address = record.Param(1);
    HINSTANCE result = ShellExecuteA(ShellOwner(), "open", "IEXPLORE.EXE", address.c_str(), nullptr, SW_SHOWNORMAL);
    if (ShellOpened(result)) return true;
    LogShellFailure(result, "Open IEXPLORE.EXE");
    result = ShellExecuteA(ShellOwner(), "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (ShellOpened(result)) return true;
    LogShellFailure(result, "Open");
    return false;
}

bool CCmdOperator::OpenBrowse(const CMD_INFO& record) {
    std::string folder = ResolveLaunchPath(context_.global.Expand(record.Param(1)), context_.global, false);
    // With no folder, the drive root of the setup folder is used: "D:\Setup" gives "D:\".
    if (folder.empty()) folder = context_.global.SetupFolder().substr(0, 3);
    folder = setup::path::WithTrailingBackslash(folder);
    LogWrite("Open Browse : %s", folder.c_str());
    if (!ShellOpened(ShellExecuteA(ShellOwner(), "open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL))) {
        ReportSystemError(context_, GetLastError(), "");
    }
    return true;
}

bool CCmdOperator::OpenManual(const CMD_INFO& record) {
    CGlobal& global = context_.global;
    std::string manual = ResolveLaunchPath(global.Expand(record.Param(1)), global, true);
    if (manual.empty()) return false;
    // The viewer gets "/T", the manual path and the expanded Param(2). It is waited for only when
    // a wizard exists.
    std::string arguments = "/T " + manual + " " + global.Expand(record.Param(2));
    setup::UniqueKernelHandle viewer;
    const std::string& viewerPath = global.Modules().ViewerPath();
    // No viewer on the medium: an empty file name would make the shell open something else.
    if (viewerPath.empty()) SetLastError(ERROR_FILE_NOT_FOUND);
    if (!viewerPath.empty() && ShellExecuteForProcess(ShellOwner(), viewerPath, arguments, {}, viewer)) {
        if (context_.wizard != nullptr) WaitForProgram(std::move(viewer), true);
        return true;
    }
    // The viewer could not be used, so the manual itself is opened with its default program,
    // without a wait.
    LogWriteError(GetLastError(), "Open Manual");
    setup::UniqueKernelHandle direct;
    if (ShellExecuteForProcess(ShellOwner(), manual, {}, {}, direct)) return true;
    ReportSystemError(context_, GetLastError(), manual);
    return false;
}
