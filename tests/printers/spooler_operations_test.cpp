// The spooler operations against Wine's real spooler, each test with queues of its own.
#include "printer_fixture.h"

#include "environment/global.h"
#include "support/raw_registry.h"

namespace printer_test {
namespace {

using SpoolerOperations = PrinterFixture;

std::string DefaultPrinter() {
    char name[260] = {};
    DWORD size = sizeof(name);
    return GetDefaultPrinterA(name, &size) ? name : "";
}

TEST_F(SpoolerOperations, PortShareAndNameOfAQueue) {
    ASSERT_TRUE(AddDemoQueue("Spool Settings"));
    EXPECT_TRUE(printers_->MySetPrinterPort("Spool Settings", "LPT1:"));
    EXPECT_EQ("LPT1:", ReadQueue("Spool Settings").port);
    EXPECT_TRUE(Logged("Set Spool Settings Printer port as LPT1: successfully!"));

    EXPECT_TRUE(printers_->MySharePrinter("Spool Settings", "SPOOLSET"));
    QueueInfo shared = ReadQueue("Spool Settings");
    EXPECT_EQ("SPOOLSET", shared.share);
    EXPECT_TRUE(shared.attributes & PRINTER_ATTRIBUTE_SHARED) << shared.attributes;
    EXPECT_TRUE(Logged("Share Spool Settings Printer with SPOOLSET share name successfully!"));

    EXPECT_TRUE(printers_->MySetPrinterName("Spool Settings", "Spool Office"));
    EXPECT_TRUE(Logged("Set Spool Settings Printer name as Spool Office successfully!"));
    QueueInfo renamed = ListedQueue("Spool Office");
    ASSERT_TRUE(renamed.ok);
    EXPECT_EQ("Spool Office", renamed.name);
    EXPECT_EQ("LPT1:", renamed.port);  // the other settings stay
    EXPECT_EQ("Spool Settings", renamed.driver);
    EXPECT_FALSE(ListedQueue("Spool Settings").ok);
}

TEST_F(SpoolerOperations, RenameToTheSameNameInOtherCaseDoesNothing) {
    ASSERT_TRUE(AddDemoQueue("Spool Case"));
    EXPECT_TRUE(printers_->MySetPrinterName("Spool Case", "SPOOL CASE"));
    EXPECT_EQ("Spool Case", ListedQueue("Spool Case").name);
    EXPECT_FALSE(Logged("Printer name as"));
}

TEST_F(SpoolerOperations, MissingArgumentsAndQueuesFail) {
    struct Case {
        const char* what;
        bool (*call)(CMyPrinter&);
    } cases[] = {
        {"port of a missing queue", [](CMyPrinter& p) { return p.MySetPrinterPort("Spool Missing", "LPT1:"); }},
        {"share of a missing queue", [](CMyPrinter& p) { return p.MySharePrinter("Spool Missing", "S"); }},
        {"rename of a missing queue", [](CMyPrinter& p) { return p.MySetPrinterName("Spool Missing", "New"); }},
        {"empty port", [](CMyPrinter& p) { return p.MySetPrinterPort("Spool Missing", ""); }},
        {"null share", [](CMyPrinter& p) { return p.MySharePrinter("Spool Missing", nullptr); }},
        {"empty old name", [](CMyPrinter& p) { return p.MySetPrinterName("", "New"); }},
        {"empty default", [](CMyPrinter& p) { return p.MySetDefaultPrinter(""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.call(*printers_));
    }
    EXPECT_TRUE(Logged("Spool Missing"));  // the error lines name the queue
}

TEST_F(SpoolerOperations, DefaultPrinterIsSetAndReadBack) {
    ASSERT_TRUE(AddDemoQueue("Spool Default"));
    EXPECT_TRUE(printers_->MySetDefaultPrinter("Spool Default"));
    EXPECT_TRUE(Logged("Set Default Printer (Spool Default) Success"));
    EXPECT_EQ("Spool Default", DefaultPrinter());
    std::string name;
    EXPECT_TRUE(printers_->MyGetDefaultPrinter(&name));
    EXPECT_EQ("Spool Default", name);
}

// Windows NT 4: the "Device" entry made of the name and its entry in the Devices list.
TEST_F(SpoolerOperations, DefaultPrinterOnNt4GoesThroughTheDevicesList) {
    ASSERT_TRUE(AddDemoQueue("Spool Nt4"));
    environment_.os = {12, 15};
    const std::string devices = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices";
    test_support::RawText(HKEY_CURRENT_USER, devices, "Spool Nt4", "winspool,FILE:");
    EXPECT_TRUE(printers_->MySetDefaultPrinter("Spool Nt4")) << LogText();
    char device[512] = {};
    GetProfileStringA("Windows", "Device", "", device, sizeof(device));
    EXPECT_STREQ("Spool Nt4,winspool,FILE:", device);
    // A queue the Devices list does not know cannot become the default this way.
    EXPECT_FALSE(printers_->MySetDefaultPrinter("Spool Unlisted"));
    EXPECT_TRUE(Logged("Set Default Printer (Spool Unlisted) fail"));
}

// The run's object remembers the default printer it found, for the default printer page.
TEST_F(SpoolerOperations, TheRunsPrinterObjectKeepsTheDefaultAtStart) {
    ASSERT_TRUE(AddDemoQueue("Spool At Start"));
    ASSERT_TRUE(printers_->MySetDefaultPrinter("Spool At Start"));
    CGlobal global(ReadSystemFacts());
    CMyPrinter run(global);
    EXPECT_EQ("Spool At Start", run.DefaultAtStart());
    EXPECT_EQ(0, run.GetCount());
    ASSERT_TRUE(AddDemoQueue("Spool Later"));
    EXPECT_TRUE(run.MySetDefaultPrinter("Spool Later"));  // the running system's own method
    EXPECT_EQ("Spool At Start", run.DefaultAtStart());
}

TEST_F(SpoolerOperations, DefaultPrinterOnAnUnknownFamilyFails) {
    ASSERT_TRUE(AddDemoQueue("Spool Family"));
    environment_.os = {2, 2};  // Win32s
    EXPECT_FALSE(printers_->MySetDefaultPrinter("Spool Family"));
    EXPECT_TRUE(Logged("Set Default Printer (Spool Family) fail"));
}

// A refusal says that the system refused it, and why.
TEST_F(SpoolerOperations, DefaultPrinterOfAMissingQueueFails) {
    EXPECT_FALSE(printers_->MySetDefaultPrinter("Spool Nowhere"));
    EXPECT_TRUE(Logged("Set Default Printer (Spool Nowhere) fail: the system refused it")) << LogText();
    EXPECT_TRUE(Logged("Error Code = ")) << LogText();
}

// The post-install sequence renames the queue, then makes it the default by its final name.
// Wine's spooler lists the new name but opens the queue only by its old one: the default then
// goes through the old name, which names the same queue, and no failure is logged.
TEST_F(SpoolerOperations, RenamedQueueBecomesTheDefaultByItsFinalName) {
    ASSERT_TRUE(AddDemoQueue("Spool Driver Name"));
    ASSERT_TRUE(AddDemoQueue("Spool Elsewhere"));
    ASSERT_TRUE(printers_->MySetDefaultPrinter("Spool Elsewhere"));
    ASSERT_TRUE(printers_->MySetPrinterName("Spool Driver Name", "Spool Final"));
    EXPECT_TRUE(printers_->MySetDefaultPrinter("Spool Final")) << LogText();
    EXPECT_TRUE(Logged("Set Default Printer (Spool Final) Success")) << LogText();
    EXPECT_FALSE(Logged("fail")) << LogText();
    const std::string now = DefaultPrinter();
    EXPECT_TRUE(now == "Spool Final" || now == "Spool Driver Name") << now;
}

// A queue this run did not rename is not looked for under another name.
TEST_F(SpoolerOperations, OnlyAQueueRenamedInThisRunIsTriedByItsOldName) {
    ASSERT_TRUE(AddDemoQueue("Spool Other Run"));
    CMyPrinter earlier(environment_, calls_);
    ASSERT_TRUE(earlier.MySetPrinterName("Spool Other Run", "Spool Other Final"));
    printers_->MySetDefaultPrinter("Spool Other Final");  // Wine refuses it, Windows does not
    EXPECT_FALSE(Logged("before this run renamed it")) << LogText();
    EXPECT_NE("Spool Other Run", DefaultPrinter());
}

TEST_F(SpoolerOperations, LocalPrintersAreListed) {
    ASSERT_TRUE(AddDemoQueue("Spool List A"));
    ASSERT_TRUE(AddDemoQueue("Spool List B"));
    std::string names;
    const int count = printers_->MyGetPrinterInPC(&names);
    const std::vector<std::string> listed = SplitNames(names);
    EXPECT_EQ(static_cast<int>(listed.size()), count);
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), "Spool List A"));
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), "Spool List B"));
}

// Ports COM1: to COM4:, LPT1:, FILE: and a "Comm2": the serial ones are left out.
TEST_F(SpoolerOperations, PortListLeavesSerialPortsOut) {
    test_support::RawText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Ports", "Comm2", "");
    std::string names;
    int count = -7;
    ASSERT_TRUE(printers_->MyGetPortList(&names, &count));
    const std::vector<std::string> listed = SplitNames(names);
    EXPECT_EQ(static_cast<int>(listed.size()), count);
    for (const std::string& port : listed) {
        std::string upper = port;
        for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(std::string::npos, upper.find("COM")) << port;
    }
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), "LPT1:"));
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), "FILE:"));
}

// More ports than the page's 16384 bytes hold: the list stops before the first that does not
// fit, and says so in the log.
TEST_F(SpoolerOperations, PortListStopsAtTheEndOfItsBuffer) {
    for (int i = 0; i < 1100; ++i) {  // 16 bytes each
        char name[32];
        wsprintfA(name, "SPOOLPORT_%04d:", i);
        test_support::RawText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Ports", name,
                              "");
    }
    std::string names;
    int count = 0;
    ASSERT_TRUE(printers_->MyGetPortList(&names, &count));
    EXPECT_LE(names.size(), kPrinterTextLimit);
    EXPECT_GT(names.size(), kPrinterTextLimit - 16);
    EXPECT_EQ(static_cast<int>(SplitNames(names).size()), count);
    EXPECT_TRUE(Logged("Port list full"));
}

TEST_F(SpoolerOperations, NameIsUsedByAnotherQueueOrAnInstalledRecord) {
    ASSERT_TRUE(AddDemoQueue("Spool Used"));
    PRINTER_DATA installed = Record("Record Queue", "Record Printer", 0);
    installed.isInstalled = 1;
    Add(installed);
    Add(Record("Pending Queue", "Pending Printer", 1));  // not installed
    struct Case {
        const char* newName;
        const char* oldName;
        bool used;
    } cases[] = {
        {"spool used", "Something", true},
        {"Spool Used", "SPOOL USED", false},  // renaming a queue to its own name
        {"Spool Free", "Something", false},
        {"RECORD QUEUE", "Something", true},
        {"Record Queue", "record queue", false},
        {"Pending Queue", "Something", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newName) + " <- " + c.oldName);
        EXPECT_EQ(c.used, printers_->IsPrinterNameUsed(c.newName, c.oldName));
    }
}

// Two default printer items, both installed: the later one in the list wins.
TEST_F(SpoolerOperations, TheLastInstalledDefaultBecomesTheDefaultPrinter) {
    for (const char* name : {"Spool Two A", "Spool Two B"}) {
        ASSERT_TRUE(AddDemoQueue(name));
        PRINTER_DATA record = Record(name, name, printers_->GetCount());
        record.isDefault = 1;
        record.isInstalled = 1;
        Add(record);
    }
    EXPECT_TRUE(printers_->ApplyDefaultPrinter(true));
    EXPECT_EQ("Spool Two B", DefaultPrinter());
}

// A default item that failed to install is skipped; the one before it becomes the default.
TEST_F(SpoolerOperations, ADefaultItemThatFailedIsSkipped) {
    ASSERT_TRUE(AddDemoQueue("Spool Good"));
    ASSERT_TRUE(AddDemoQueue("Spool Failed"));
    PRINTER_DATA good = Record("Spool Good", "Spool Good", 0);
    good.isDefault = good.isInstalled = 1;
    PRINTER_DATA failed = Record("Spool Failed", "Spool Failed", 1);
    failed.isDefault = 1;
    Add(good);
    Add(failed);
    EXPECT_TRUE(printers_->ApplyDefaultPrinter(true));
    EXPECT_EQ("Spool Good", DefaultPrinter());
}

// No default item installed: no default is set, no driver package handed to the system.
TEST_F(SpoolerOperations, NoInstalledDefaultSetsNothing) {
    ASSERT_TRUE(AddDemoQueue("Spool Keep"));
    ASSERT_TRUE(AddDemoQueue("Spool Never"));
    ASSERT_TRUE(printers_->MySetDefaultPrinter("Spool Keep"));
    PRINTER_DATA never = Record("Spool Never", "Spool Never", 0);
    never.isDefault = 1;
    never.infPath = Scratch("never.inf");
    Add(never);
    PRINTER_DATA plain = Record("Spool Keep", "Spool Keep", 1);
    plain.isInstalled = 1;
    Add(plain);
    EXPECT_FALSE(printers_->ApplyDefaultPrinter(false));
    EXPECT_FALSE(printers_->ApplyDefaultPrinter(true));
    EXPECT_EQ("Spool Keep", DefaultPrinter());
    EXPECT_TRUE(calls_.copiedOem.empty());
    EXPECT_FALSE(Logged("never.inf"));
}

// The post-install steps on three installed queues that still bear their driver names.
TEST_F(SpoolerOperations, PostInstallStepsGivePortsSharesAndFinalNames) {
    ASSERT_TRUE(AddDemoQueue("Spool Step A"));
    ASSERT_TRUE(AddDemoQueue("Spool Step B"));
    PRINTER_DATA a = Record("Spool Step A", "Step Office A", 0);
    a.isInstalled = a.isShared = a.setPort = 1;
    a.shareName = "STEPA";
    PRINTER_DATA b = Record("Spool Step B", "Step Office B", 1);
    b.isInstalled = 1;
    b.isShared = 1;  // no share name: not shared
    b.portName = "FILE:";
    PRINTER_DATA gone = Record("Spool Step Gone", "", 2);  // port to set, but no queue
    gone.setPort = 1;
    for (const PRINTER_DATA& record : {a, b, gone}) Add(record);

    EXPECT_TRUE(printers_->ApplyPrinterShares());
    EXPECT_TRUE(printers_->ApplyPrinterPorts());
    EXPECT_TRUE(printers_->DiagnosePrinters());
    EXPECT_TRUE(printers_->ApplyPrinterNames());

    QueueInfo finalA = ListedQueue("Step Office A");
    ASSERT_TRUE(finalA.ok);
    EXPECT_EQ("STEPA", finalA.share);
    EXPECT_EQ("LPT1:", finalA.port);
    QueueInfo finalB = ListedQueue("Step Office B");
    ASSERT_TRUE(finalB.ok);
    EXPECT_EQ("", finalB.share);
    EXPECT_EQ("FILE:", finalB.port);
    EXPECT_FALSE(ListedQueue("Spool Step A").ok);
    EXPECT_TRUE(Logged("Set Spool Step Gone printer port to LPT1: => fail"));
    EXPECT_EQ((std::vector<std::string>{"Step Office A", "Step Office B"}), environment_.diagnosed);
}

}  // namespace
}  // namespace printer_test
