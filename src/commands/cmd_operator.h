#pragma once
// The command interpreter: runs one command record, one command line or a whole command
// section, and holds the little state commands keep between runs (cancel type, nesting
// depth). One exists per wizard (or per silent run); it runs on the main thread only, and
// worker threads post commands through the wizard instead.
#include "commands/cmd_info.h"
#include "commands/command_context.h"
#include "commands/remote_install.h"
#include "common/unique_handle.h"
#include "common/worker_thread.h"

#include <windows.h>

#include <optional>
#include <span>
#include <vector>
#include <string>

class CCmdOperator {
public:
    // Nested command sections deeper than this are not run (a section that runs itself,
    // directly or through others, would otherwise recurse until the stack ends).
    static constexpr int kMaxSectionDepth = 16;

    enum CancelType { kCancelResumeExit = 0, kCancelYesNo = 1, kCancelNoQuestion = 2 };

    explicit CCmdOperator(const CommandContext& context);
    CCmdOperator(const CCmdOperator&) = delete;
    CCmdOperator& operator=(const CCmdOperator&) = delete;
    ~CCmdOperator() = default;

    // The dispatcher. False for a null record; true for a type that is not in the table (it
    // is logged); otherwise the handler's result.
    bool RunCommand(const CMD_INFO* record);
    bool RunCommand(const CMD_INFO& record) { return RunCommand(&record); }
    // Parses one command-section line into a fresh record and runs it.
    bool RunCommandLine(const std::string& line);
    // The OS and language filter of a command-file section (SUPPORTED_OS, UNSUPPORTED_OS,
    // SUPPORTED_LANG, UNSUPPORTED_LANG).
    bool IsSectionSupported(const std::string& section) const;

    // CANCEL_TYPE of DLG_COMMON in the configure set; read when the wizard initialises.
    void ReadCancelType();
    int GetCancelType() const { return cancelType_; }
    void SetCancelType(int type) { cancelType_ = type; }

    // Termination of CT_APP_TERMINATE: merge the running record, roll back when nothing
    // counts as installed, delete the Installing key, ask the application to quit.
    bool Terminate(bool asCancel);
    bool QuitRequested() const { return quitRequested_; }

    // Launching (also used by the uninstaller hand-off and the wizard's objects).
    // The process handle of the started program, or an empty owner.
    setup::UniqueKernelHandle LaunchProgram(const CMD_INFO& record);
    // With a wizard: disables it and lets a thread send message 2040 when the program ends.
    // Without one (silent run): waits here until the program ends.
    void WaitForProgram(setup::UniqueKernelHandle process, bool bringToFront);

    // The shortcut step of CT_INSTALL_UPDATE alone.
    bool CreateShortcuts();
    // 1 when the request was handed to the system.
    int PrintSystemTestPage(const std::string& printerName);

    CommandContext& Context() { return context_; }

private:
    using Handler = bool (CCmdOperator::*)(const CMD_INFO&);
    struct CommandEntry {
        const char* name;
        int requiredParams;  // Param1 .. this must be set
        int usedParams;      // parameters after this are not looked at
        Handler handler;
    };
    // The command table, in its documented order (first match wins).
    static std::span<const CommandEntry> Table();
    const CommandEntry* FindCommand(const std::string& type) const;
    static void CheckParameters(const CommandEntry& entry, const CMD_INFO& command);

    // Helpers shared by several commands.
    bool RunTarget(const std::string& target);
    bool ReadSectionLines(const char* section, bool configureFirst, std::vector<std::string>& lines) const;
    bool DeviceConnected() const;
    std::string ManufacturerAndModel() const;
    HWND ShellOwner() const;
    // The program's own box with a wizard; in a silent run the text is logged and `silent`
    // is the answer.
    int AskUser(const std::string& text, unsigned long style, int silentAnswer);
    void NoteWithoutWizard(const CMD_INFO& record) const;
    void EnableWizard(bool enable) const;

    // Part of the table: dispatch and small commands.
    bool OpenDialog(const CMD_INFO& record);
    bool DoNothing(const CMD_INFO& record);
    bool AppTerminate(const CMD_INFO& record);
    bool DialogBack(const CMD_INFO& record);
    bool DialogCancel(const CMD_INFO& record);
    bool FindLocalPrinter(const CMD_INFO& record);
    bool CommandSection(const CMD_INFO& record);
    bool StartPreventPnp(const CMD_INFO& record);
    bool EndPreventPnp(const CMD_INFO& record);
    bool RemoveHardwareDialog(const CMD_INFO& record);
    bool RemoveDevice(const CMD_INFO& record);
    bool WriteItemInfo(const CMD_INFO& record);
    bool OpenTestPage(const CMD_INFO& record);
    bool ChangeLanguage(const CMD_INFO& record);
    bool SetRemoteInstall(const CMD_INFO& record);
    bool CheckItem(const CMD_INFO& record);
    bool DoModal(const CMD_INFO& record);
    bool SetInstallType(const CMD_INFO& record);
    bool SetSetupType(const CMD_INFO& record);
    bool ShowToggle(const CMD_INFO& record);
    // Launching programs and documents.
    bool ExeFileWait(const CMD_INFO& record);
    bool ExeFileNoWait(const CMD_INFO& record);
    bool ExeFileActive(const CMD_INFO& record);
    bool ExeAndTerminate(const CMD_INFO& record);
    bool OpenFile(const CMD_INFO& record);
    bool OpenUrl(const CMD_INFO& record);
    bool OpenBrowse(const CMD_INFO& record);
    bool OpenManual(const CMD_INFO& record);
    // Registry and file sections.
    bool AddRegistry(const CMD_INFO& record);
    bool DeleteRegistry(const CMD_INFO& record);
    bool CopyFiles(const CMD_INFO& record);
    bool DeleteFiles(const CMD_INFO& record);
    // Install completion, test page, diagnosis, refresh, uninstaller hand-off.
    bool InstallUpdate(const CMD_INFO& record);
    bool PrintTestPage(const CMD_INFO& record);
    bool PrintMetaTestPage(const CMD_INFO& record);
    bool PrintPrnTestPage(const CMD_INFO& record);
    bool Diagnosis(const CMD_INFO& record);
    bool RefreshSystem(const CMD_INFO& record);
    bool DeleteAll(const CMD_INFO& record);
    void StartUninstaller();
    // Remote install: hands the staged settings to a worker thread.
    bool RunRemoteInstall(const CMD_INFO& record);
    // Lets an earlier remote-install worker end before its block is reused.
    void FinishRemoteInstall();

    CommandContext context_;
    int cancelType_ = kCancelResumeExit;
    // Command sections being run, outermost first (nesting bound and self-run check).
    std::vector<std::string> activeSections_;
    bool quitRequested_ = false;
    // The remote-install worker and its block; the worker is declared last, so it is joined
    // before the block goes.
    setup::commands::RemoteInstallBlock remoteBlock_;
    setup::WorkerThread remoteWorker_;
};
