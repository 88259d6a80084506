// The stand-in printer-driver installer, end to end in the test's own spooler: the command
// lines Setup composes install a driver and its queue, and the uninstall line removes them.
#include "printer_fixture.h"

#include "environment/printer_checks.h"

#include <windows.h>

namespace printer_test {
namespace {

std::string InstallerPath() {
    std::string path = "Z:" SETUP_STANDIN_DIR "/PrnDrvInst.exe";
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Runs the installer with the arguments; its exit code, or -1 when it could not start.
int RunInstaller(const std::string& arguments) {
    std::string line = "\"" + InstallerPath() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

std::string Utf16WithBom(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

constexpr char kAnsiInf[] =
    "; Orvane FS-1 driver package\r\n"
    "[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=Printer\r\nProvider=%Mfg%\r\n\r\n"
    "[Manufacturer]\r\n%Mfg%=Orvane,NTamd64,NTx86\r\n\r\n"
    "[Orvane.NTamd64]\r\n"
    "\"Stand-in FS-1 KX\" = FS1, USBPRINT\\OrvaneFS-1 ; the first model\r\n"
    "%Model2% = FS2, USBPRINT\\OrvaneFS-2\r\n\r\n"
    "[Orvane.NTx86]\r\n\"Stand-in FS-1 KX (x86)\" = FS1\r\n\r\n"
    "[Strings]\r\nMfg=\"Orvane\"\r\nModel2=\"Stand-in FS-2 KX\"\r\n";

class StandinDriverInstaller : public PrinterFixture {
protected:
    void SetUp() override {
        PrinterFixture::SetUp();
        inf_ = Scratch("fs.inf");
        test_support::WriteBytes(inf_, kAnsiInf);
        SetEnvironmentVariableA("SETUP_DRVINST_LOG", Scratch("drvinst.log").c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("SETUP_DRVINST_LOG", nullptr);
        PrinterFixture::TearDown();
    }
    std::string InstallerLog() const { return test_support::ReadBytes(Scratch("drvinst.log")); }
    std::string Quoted(const std::string& text) const { return "\"" + text + "\""; }
    std::string inf_;
};

// Setup's own line (AUTO_PRINTER_CMD), then the installer type's template with the INF again
// and the "/O" option: a queue named after the driver on the given port; the uninstall line
// removes queue and driver, also after Setup renamed the queue.
TEST_F(StandinDriverInstaller, InstallThenUninstallWithSetupsCommandLines) {
    const std::string driver = "Stand-in FS-1 KX";
    const std::string install = Quoted(inf_) + " /M\"FS-1\" /V\"VID_0482&PID_0001\" /L\"EN\" /N\"FS-1 Office\" /D " +
                                "/S\"FS1\" /P\"LPT1:\" " + Quoted(inf_) + " /O \"" + driver + "\"";
    ASSERT_EQ(0, RunInstaller(install)) << InstallerLog();
    QueueInfo queue = ReadQueue(driver);
    ASSERT_TRUE(queue.ok) << InstallerLog();
    EXPECT_EQ(driver, queue.driver);
    EXPECT_EQ("LPT1:", queue.port);
    EXPECT_TRUE(setup::IsPrinterOrDriverInstalled(driver.c_str(), false));

    ASSERT_TRUE(printers_->MySetPrinterName(driver.c_str(), "FS-1 Office"));
    ASSERT_EQ(0, RunInstaller(Quoted(inf_) + " /U " + Quoted(inf_) + " /O \"" + driver + "\"")) << InstallerLog();
    EXPECT_FALSE(ListedQueue("FS-1 Office").ok);
    EXPECT_FALSE(ListedQueue(driver).ok);
    EXPECT_FALSE(setup::IsPrinterOrDriverInstalled(driver.c_str(), false));
    EXPECT_NE(std::string::npos, InstallerLog().find("removed driver [" + driver + "]"));
}

TEST_F(StandinDriverInstaller, ModelChosenByIndexFromAUtf16Inf) {
    std::string text = kAnsiInf;
    const std::string inf = Scratch("fs16.inf");
    test_support::WriteBytes(inf, Utf16WithBom(text));
    ASSERT_EQ(0, RunInstaller(Quoted(inf) + " /I 1")) << InstallerLog();
    QueueInfo queue = ReadQueue("Stand-in FS-2 KX");
    ASSERT_TRUE(queue.ok) << InstallerLog();
    EXPECT_EQ("FILE:", queue.port);  // no /P
    ASSERT_EQ(0, RunInstaller(Quoted(inf) + " /I 1 /U"));
    EXPECT_FALSE(QueueExists("Stand-in FS-2 KX"));
    EXPECT_FALSE(setup::IsPrinterOrDriverInstalled("Stand-in FS-2 KX", false));
}

// Installing again (a re-install) keeps the one queue of the driver.
TEST_F(StandinDriverInstaller, InstallingAgainAddsNoSecondQueue) {
    ASSERT_EQ(0, RunInstaller(Quoted(inf_)));
    ASSERT_TRUE(printers_->MySetPrinterName("Stand-in FS-1 KX", "Renamed FS-1"));
    ASSERT_EQ(0, RunInstaller(Quoted(inf_)));
    EXPECT_FALSE(ListedQueue("Stand-in FS-1 KX").ok);
    EXPECT_TRUE(ListedQueue("Renamed FS-1").ok);
    ASSERT_EQ(0, RunInstaller(Quoted(inf_) + " /U"));
    EXPECT_FALSE(ListedQueue("Renamed FS-1").ok);
    EXPECT_EQ(0, RunInstaller(Quoted(inf_) + " /U"));  // nothing left to remove
}

// A network port that the stand-in network module only pretends to create: the queue still
// gets it, as the port selection page chose it.
TEST_F(StandinDriverInstaller, ChosenNetworkPortIsTakenAsGiven) {
    ASSERT_EQ(0, RunInstaller(Quoted(inf_) + " /P\"IP_192.168.0.10\"")) << InstallerLog();
    EXPECT_EQ("IP_192.168.0.10", ListedQueue("Stand-in FS-1 KX").port);
    EXPECT_EQ(0, RunInstaller(Quoted(inf_) + " /U"));
}

TEST_F(StandinDriverInstaller, BadRequestsFailWithTheirCodes) {
    test_support::WriteBytes(Scratch("nomodel.inf"), "[Version]\r\nClass=Printer\r\n");
    struct Case {
        const char* what;
        std::string arguments;
        int code;
    } cases[] = {
        {"no INF", "/P\"LPT1:\"", 1},
        {"bad /I", Quoted(inf_) + " /I x", 1},
        {"missing INF", Quoted(Scratch("missing.inf")), 2},
        {"INF without models", Quoted(Scratch("nomodel.inf")), 2},
        {"driver not in the INF", Quoted(inf_) + " /O \"Other Driver\"", 2},
        {"model index beyond the INF", Quoted(inf_) + " /I 5", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.code, RunInstaller(c.arguments));
    }
    EXPECT_FALSE(ListedQueue("Stand-in FS-1 KX").ok);
    EXPECT_FALSE(ListedQueue("Other Driver").ok);
}

}  // namespace
}  // namespace printer_test
