#pragma once
// Shared by the network printer tests: a scratch medium with the stand-in modules, a run's
// CGlobal over it, the network object with a host that records its boxes and copy sections,
// the stand-ins' simulation file and call log, and a clean Installing key.
#include "common/log.h"
#include "environment/global.h"
#include "network/net_printer.h"
#include "support/file_text.h"
#include "support/host_path.h"
#include "support/log_lines.h"
#include "support/medium_run_test.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace net_test {

// This is the root of every key the tests touch, so deleting this one tree also clears Installing
// and Port.
constexpr const char* kBase = "Software\\NetTestMaker";
constexpr const char* kInstalling = "Software\\NetTestMaker\\Net Test\\Installing";
constexpr const char* kPortKey = "Software\\NetTestMaker\\Net Test\\Installing\\Port";

inline std::string StandinDir() { return test_support::WinePath(SETUP_STANDIN_DIR); }

// Records "box:<style hex>:<text>" and "copy:<section>"; answers questions with `answer`.
class RecordingHost : public NetPrinterHost {
public:
    // The default is IDNO, so a question is declined unless a test sets this.
    int answer = IDNO;
    std::vector<std::string> calls;
    // The style is recorded in hex so tests can tell question boxes apart. Only a style with the
    // MB_YESNO bits gets the scripted answer; every other box gets IDOK.
    int ShowSystemMessage(const std::string& text, const std::string&, unsigned long style) override {
        char hex[16];
        wsprintfA(hex, "%lx", style);
        calls.push_back(std::string("box:") + hex + ":" + text);
        return (style & MB_YESNO) ? answer : IDOK;
    }
    void RunCopySection(const std::string& section) override { calls.push_back("copy:" + section); }
    HWND OwnerWindow() const override { return nullptr; }
};

// The first call only asks for the buffer size; a zero size or a failed second call yields an
// empty set.
inline std::set<std::string> SpoolerPorts() {
    std::set<std::string> names;
    DWORD needed = 0, count = 0;
    EnumPortsA(nullptr, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return names;
    std::vector<BYTE> buffer(needed);
    if (!EnumPortsA(nullptr, 1, buffer.data(), needed, &needed, &count)) return names;
    const auto* ports = reinterpret_cast<const PORT_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) names.insert(ports[i].pName);
    return names;
}

class NetPrinterTest : public test_support::MediumRunTest {
protected:
    NetPrinterTest() : MediumRunTest("nettest") {}

    void SetUp() override {
        MediumRunTest::SetUp();
        // The rest of the setup is skipped when the base could not build the medium.
        if (HasFatalFailure()) return;
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", SimPath().c_str());
        SetEnvironmentVariableA("SETUP_STANDIN_LOG", (root_ + "\\calls.log").c_str());
    }
    void TearDown() override {
        // The network object is destroyed before the CGlobal it was built over.
        network_.reset();
        global_.reset();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        SetEnvironmentVariableA("SETUP_STANDIN_SIM", nullptr);
        SetEnvironmentVariableA("SETUP_STANDIN_LOG", nullptr);
        MediumRunTest::TearDown();
    }

    std::string SimPath() const { return root_ + "\\sim.ini"; }
    void WriteSim(const std::string& text) { test_support::WriteBytes(SimPath(), text); }

    // Data file with the network and set-IP stand-ins (unless `modules` is false), the network
    // section `info` and `options`; configure file with `messages` as COMMON_MESSAGES.
    void WriteMedium(const std::string& info, const std::string& options = {}, const std::string& messages = kMessages,
                     bool modules = true) {
        const std::string standins = StandinDir();
        // The utility module is always listed. When modules is false, the network and set-IP keys
        // name missing.dll, which is never written, so those modules fail to load.
        std::string moduleKeys = "UTILITY_DLL = " + standins + "\\Kxutil.dll\n";
        if (modules)
            moduleKeys += "NETWORKMAN_DLL = " + standins + "\\KxNetMan.dll\nSETIP_DLL = " + standins + "\\Setip.dll\n";
        else
            moduleKeys += "NETWORKMAN_DLL = " + Medium("missing.dll") + "\nSETIP_DLL = " + Medium("missing.dll") + "\n";
        // The network section comes last, so the lines of info all fall inside
        // NETWORK_PRINTER_INFO.
        Write("Setup.dat", "[PROGRAM_INFO]\nMFG = NetTestMaker\nMDL = FS-1\nVIDPID = VID_0482&PID_0001\n"
                           "PROGRAM_NAME = Net Test\nDESTINATION_DIR = " + root_ + "\\dest\n"
                           "[OS_DEFINE]\nDEF_WIN2KS = TESTOS\nDEF_WIN9X = TESTOS\nDEF_WINNT = TESTOS\n"
                           "[INSTALLER_FILE_INFO]\n" + moduleKeys +
                           "[OPTION]\n" + options + "\n[NETWORK_PRINTER_INFO]\n" + info);
        Write("data\\kxinst.kxi", "[DLG_COMMON]\nNAME = default\n[COMMON_MESSAGES]\n" + messages);
        Write("data\\kxinst.cmd", "[CMD]\nCMD_TYPE = 1\n");
        Write("data\\String\\Lang_EN.str", "[MESSAGES]\nBUTTON.OK = OK\n");
    }

    CMyNetPrinter& Start() {
        // The old network object goes before global_ is replaced, because it was built over the
        // previous CGlobal; each Start reads the medium afresh.
        network_.reset();
        global_ = std::make_unique<CGlobal>();
        // A failed initialise is recorded but not fatal, so the network object is still built.
        EXPECT_TRUE(global_->Initialise(medium_ + "\\Setup.exe"));
        network_ = std::make_unique<CMyNetPrinter>(*global_);
        network_->SetHost(&host_);
        network_->LoadNetworkInfo("NETWORK_PRINTER_INFO");
        network_->LoadNetworkMessages();
        return *network_;
    }

    std::vector<std::string> StandinCalls() const {
        std::vector<std::string> lines;
        for (const std::string& line : test_support::CrLfLines(test_support::ReadBytes(root_ + "\\calls.log")))
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    // Counts the call-log lines that begin with prefix, such as a function name.
    int CallCount(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : StandinCalls()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    bool LogHas(const std::string& message) const { return test_support::AnyLineIs(LogLines(), message); }
    bool LogHasPrefix(const std::string& prefix) const { return test_support::LinesStartingWith(LogLines(), prefix) > 0; }

    // These are the default COMMON_MESSAGES; each holds one %s, so a recorded box text shows what
    // was filled in.
    static constexpr const char* kMessages =
        "FIXED_UNC_ERROR = Cannot connect %s\nFIXED_IP_ERROR = Bad address %s\n"
        "FIXED_PRINT_NOT_MACHED = %s is another model. Use it?\nFIXED_MONITOR_ERROR = No port %s\n";

    RecordingHost host_;
    std::unique_ptr<CGlobal> global_;
    std::unique_ptr<CMyNetPrinter> network_;
};

}  // namespace net_test
