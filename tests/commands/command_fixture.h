/*
 * Gives every command test the same setup and teardown. SetUp saves the working folder, clears the
 * test registry keys and points two environment variables at files under root_. TearDown drops the
 * run objects and then undoes those steps. A test writes the medium with WriteMedium (often fed by
 * ItemSections) and an optional WriteSim, then calls Start. Start builds CGlobal, CMyPrinter over
 * it, CItem over both, and last CCmdOperator over a context carrying the API table, the optional
 * FakeWizard and two counting callbacks. Results are read back from the wizard's calls, the log
 * helpers and StandinCalls.
 */
#pragma once
// Shared by the command tests: a scratch medium with the stand-in modules, a run's CGlobal,
// items and printers over it, a wizard stand-in that records what the commands asked of it,
// the log, and a clean registry record.
#include "commands/cmd_operator.h"
#include "commands/wizard_host.h"
#include "common/api_function.h"
#include "common/log.h"
#include "environment/global.h"
#include "fileops/uninstall_record.h"
#include "items/item.h"
#include "printers/my_printer.h"
#include "support/file_text.h"
#include "support/host_path.h"
#include "support/log_lines.h"
#include "support/medium_run_test.h"
#include "support/raw_registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace command_test {

// These paths repeat the data file's MFG and PROGRAM_NAME (CmdTestMaker, Cmd Test). CleanRegistry
// deletes kBase as a whole tree, so every key below it goes too.
constexpr const char* kBase = "Software\\CmdTestMaker";
constexpr const char* kInstalling = "Software\\CmdTestMaker\\Cmd Test\\Installing";
constexpr const char* kInstalled = "Software\\CmdTestMaker\\Cmd Test\\Installed";
// These are the record keys that RecordingCommandTest hands to setup::SetRunningRecordKey and
// setup::SetInstalledRecordKey. Each one lies under kInstalling or kInstalled.
constexpr const char* kRunningRecord = "Software\\CmdTestMaker\\Cmd Test\\Installing\\InstHistory";
constexpr const char* kInstalledRecord = "Software\\CmdTestMaker\\Cmd Test\\Installed\\InstHistory";
// This key is cleared under both HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, so a test may write it
// in either hive.
constexpr const char* kScratchKey = "Software\\CmdTestScratch";

// Returns the folder that WriteMedium names for Kxrun.dll, Kxutil.dll and Kxdiag.dll. When
// SETUP_STANDIN_DIR is defined at build time, the path goes through test_support::WinePath;
// otherwise a fixed path is returned.
inline std::string StandinDir() {
#if defined(SETUP_STANDIN_DIR)
    return test_support::WinePath(SETUP_STANDIN_DIR);
#else
    return "C:\\no-standins";
#endif
}

// Records every request as one text: "open:<page>", "back", "next", "modal:<page>",
// "toggle:<a>|<b>", "ask:<style hex>:<text>", "system:<text>", "post:<type> <p1>".
class FakeWizard : public WizardHost {
public:
    // MainWindow and SecondWindow return these handles unchanged. They stay null unless a test
    // sets them.
    HWND window = nullptr;
    HWND second = nullptr;
    // AskMessage returns this value, so a test picks the user's answer; the default is IDOK.
    int answer = IDOK;
    // When false, ToggleObjects records nothing and returns false.
    bool hasPage = true;
    // This is DoModal's return value; the page is recorded either way.
    bool modalKnown = true;
    // Holds the requests in the order they were made.
    std::vector<std::string> calls;

    HWND MainWindow() const override { return window; }
    HWND SecondWindow() const override { return second; }
    void OpenPage(const std::string& page) override { calls.push_back("open:" + page); }
    void GoBack() override { calls.push_back("back"); }
    void GoNext() override { calls.push_back("next"); }
    bool DoModal(const std::string& page) override {
        calls.push_back("modal:" + page);
        return modalKnown;
    }
    bool ToggleObjects(const std::vector<std::string>& names) override {
        if (!hasPage) return false;
        std::string joined;
        // Puts '|' only between names: {"A","B"} gives "toggle:A|B", one name gives no bar, and an
        // empty list gives "toggle:".
        for (const std::string& name : names) joined += (joined.empty() ? "" : "|") + name;
        calls.push_back("toggle:" + joined);
        return true;
    }
    int AskMessage(const std::string& text, const std::string&, unsigned long style) override {
        char hex[16];
        // Writes the style as at least two lowercase hex digits: 0x24 gives "24" and 4 gives "04".
        // The title is not recorded.
        wsprintfA(hex, "%02lx", style);
        calls.push_back(std::string("ask:") + hex + ":" + text);
        return answer;
    }
    // Records only the text and answers IDOK whatever the style.
    int ShowSystemMessage(const std::string& text, const std::string&, unsigned long) override {
        calls.push_back("system:" + text);
        return IDOK;
    }
    void PostCommand(const CMD_INFO& command) override {
        // Keeps only the type and the first parameter, joined by one space.
        calls.push_back("post:" + command.type + " " + command.Param(1));
    }
};

class CommandTest : public test_support::MediumRunTest {
protected:
    CommandTest() : MediumRunTest("cmdtest") {}

    void SetUp() override {
        MediumRunTest::SetUp();
        // After a fatal failure in the base SetUp, returns before saving the folder or touching
        // the registry and environment.
        if (HasFatalFailure()) return;
        // Saved so that TearDown can restore it once the run objects are gone.
        GetCurrentDirectoryA(MAX_PATH, savedDirectory_);
        // Clears the keys first as well, so keys left by an earlier aborted case cannot affect
        // this one.
        CleanRegistry();
        // These two variables name the same files that WriteSim writes and StandinCalls reads.
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", (root_ + "\\sim.ini").c_str());
        SetEnvironmentVariableA("SETUP_STANDIN_LOG", (root_ + "\\calls.log").c_str());
        // Shortcuts saved under Wine would otherwise start winemenubuilder, which writes menu
        // entries into the host's home folder.
        SetEnvironmentVariableA("WINEDLLOVERRIDES", "winemenubuilder.exe=d;mscoree,mshtml=");
    }
    // Destroys operator_ first and global_ last, the reverse of Start's build order, because each
    // later object is built over the earlier ones. Only then are the folder, registry and
    // environment restored.
    void TearDown() override {
        operator_.reset();
        items_.reset();
        printers_.reset();
        global_.reset();
        SetCurrentDirectoryA(savedDirectory_);
        CleanRegistry();
        // Passing null removes the variable instead of setting it to empty text.
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", nullptr);
        SetEnvironmentVariableA("SETUP_STANDIN_LOG", nullptr);
        MediumRunTest::TearDown();
    }
    // RegDeleteTreeA removes each key with all its subkeys. A missing key only makes the call
    // fail, and that result is ignored.
    static void CleanRegistry() {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kScratchKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, kScratchKey);
    }

    // The DESTINATION_DIR written into the data file.
    std::string Destination() const { return root_ + "\\dest"; }
    // relative must not begin with a backslash, or the path gets two of them.
    std::string Scratch(const std::string& relative) const { return root_ + "\\" + relative; }

    // Data file (model, stand-in modules, destination, every 2000-and-later system posing as
    // the OS define TESTOS, plus `data`), configure file and command file.
    void WriteMedium(const std::string& data, const std::string& command, const std::string& configure = {}) {
        std::string standins = StandinDir();
        // data is appended right after the [INSTALLER_FILE_INFO] lines. Any lines in data before
        // its own section header would therefore fall into that section.
        Write("Setup.dat", "[PROGRAM_INFO]\nMFG = CmdTestMaker\nMDL = FS-1\nVIDPID = VID_0482&PID_0001\n"
                           "PROGRAM_NAME = Cmd Test\nDESTINATION_DIR = " + Destination() + "\n"
                           "[OS_DEFINE]\nDEF_WIN2KS = TESTOS\nDEF_WIN9X = TESTOS\nDEF_WINNT = TESTOS\n"
                           "[INSTALLER_FILE_INFO]\nINSTALLER_DLL = " + standins + "\\Kxrun.dll\n"
                           "UTILITY_DLL = " + standins + "\\Kxutil.dll\n"
                           "DIAGNOSIS_DLL = " + standins + "\\Kxdiag.dll\n" + data);
        // configure follows [DLG_COMMON]. With the default empty text, the file holds only NAME =
        // default.
        Write("data\\kxinst.kxi", "[DLG_COMMON]\nNAME = default\n" + configure);
        // The test's command lines, and any further sections, follow CMD_TYPE = 1.
        Write("data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n" + command);
        Write("data\\String\\Lang_EN.str", "[MESSAGES]\nBUTTON.OK = OK\n");
    }
    // Item sections for the data file: `count` valid items ITEM0.. (an installer program that
    // exists; ITEM0 checked) and one invalid item.
    std::string ItemSections(int count) {
        // Writes tool.exe with just the two bytes MZ. missing.exe is never written, which is what
        // leaves BROKEN invalid.
        Write("tool.exe", "MZ");
        // BROKEN is listed first, so ItemSections(2) lists BROKEN, ITEM0 and ITEM1 in that order.
        // With count 0, only BROKEN is written.
        std::string data = "[ITEM_INFO]\nBROKEN\n";
        for (int i = 0; i < count; ++i) data += "ITEM" + std::to_string(i) + "\n";
        data += "[BROKEN]\nDISPLAY_NAME = Broken\nINST_CMD = " + Medium("missing.exe") + "\n";
        for (int i = 0; i < count; ++i) {
            // Only ITEM0 gets DEFAULT_INST_TYPE = CHK; every other item gets UNCHK.
            data += "[ITEM" + std::to_string(i) + "]\nDISPLAY_NAME = Item " + std::to_string(i) +
                    "\nINST_CMD = " + Medium("tool.exe") + "\nDEFAULT_INST_TYPE = " + (i == 0 ? "CHK" : "UNCHK") +
                    "\n";
        }
        return data;
    }
    void WriteSim(const std::string& text) { test_support::WriteBytes(root_ + "\\sim.ini", text); }

    // The run over the medium; wizard null: a silent run.
    CCmdOperator& Start(WizardHost* wizard = nullptr, bool loadItems = true) {
        // A second Start in the same test first drops the earlier run, in the same reverse order
        // TearDown uses.
        operator_.reset();
        items_.reset();
        printers_.reset();
        global_ = std::make_unique<CGlobal>();
        // A failed Initialise is recorded as a test failure, but Start carries on.
        EXPECT_TRUE(global_->Initialise(medium_ + "\\Setup.exe"));
        printers_ = std::make_unique<CMyPrinter>(*global_);
        items_ = std::make_unique<CItem>(*global_, printers_.get());
        if (loadItems) items_->LoadItems();
        // Both lambdas capture this. A quit request only increments quitRequests_, and each
        // watcher switch appends its flag to watcher_, so a test can check both how many calls
        // came and in what order.
        CommandContext context{*global_, *items_, *printers_, api_, wizard, [this] { ++quitRequests_; },
                               [this](bool run) { watcher_.push_back(run); }};
        operator_ = std::make_unique<CCmdOperator>(context);
        // The reference stays valid until the next Start or TearDown.
        return *operator_;
    }

    // A fresh log, so a case's expected line cannot come from an earlier case.
    void RestartLog() {
        // Clears the active log before the old CLog is destroyed, so nothing writes to a freed
        // log. The path is read first because the object goes away next.
        SetActiveLog(nullptr);
        std::string path = log_->FilePath();
        log_.reset();
        DeleteFileA(path.c_str());
        // The new log uses the same Setup.exe path and log folder as before.
        log_ = std::make_unique<CLog>(medium_ + "\\Setup.exe", logDir_);
        SetActiveLog(log_.get());
    }

    // LogHas needs a whole line equal to message. LogHasPrefix and LogCount match the start of a
    // line, and LogCount gives how many lines match.
    bool LogHas(const std::string& message) const { return test_support::AnyLineIs(LogLines(), message); }
    bool LogHasPrefix(const std::string& prefix) const { return test_support::LinesStartingWith(LogLines(), prefix) > 0; }
    int LogCount(const std::string& prefix) const { return test_support::LinesStartingWith(LogLines(), prefix); }
    // Splits calls.log on CR LF and drops empty lines, such as the one after the last line break.
    std::vector<std::string> StandinCalls() const {
        std::vector<std::string> lines;
        for (const std::string& line : test_support::CrLfLines(test_support::ReadBytes(root_ + "\\calls.log")))
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    static bool FileExists(const std::string& path) {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    char savedDirectory_[MAX_PATH] = {};
    // Declared in build order. Only Start and TearDown reset them, and both go from operator_ back
    // to global_.
    std::unique_ptr<CGlobal> global_;
    std::unique_ptr<CMyPrinter> printers_;
    std::unique_ptr<CItem> items_;
    std::unique_ptr<CCmdOperator> operator_;
    // Default-constructed and never bound here; the API tests show that such a table answers 0
    // from its wrappers.
    CAPIFunction api_;
    int quitRequests_ = 0;
    std::vector<bool> watcher_;
};

// For the commands that record what they did for the uninstall: the run's record key is the
// Installing key's, as in a run.
class RecordingCommandTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // Set after the base SetUp has cleaned the registry.
        setup::SetRunningRecordKey(kRunningRecord);
        setup::SetInstalledRecordKey(kInstalledRecord);
    }
    void TearDown() override {
        // Both keys are reset to empty before the base TearDown deletes the registry tree.
        setup::SetInstalledRecordKey({});
        setup::SetRunningRecordKey({});
        CommandTest::TearDown();
    }
};

}  // namespace command_test
