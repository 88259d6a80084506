/*
 * Tests the fixed table of printer records that CMyPrinter keeps, through the shared fixture's Add
 * and Record helpers. Records fill slots in the order they are added, while most lookups go by the
 * item index that Record's third argument sets. The tests check slot access, installed and default
 * marks, the queue-name fallbacks, port settings and installer command lines. They cover used,
 * cleared and out-of-range slots, and some checks read the fixture's log instead of return values.
 */
#include "printer_fixture.h"

namespace printer_test {
namespace {

using PrinterRecords = PrinterFixture;

TEST_F(PrinterRecords, AnEleventhPrinterIsNotRecorded) {
    // Fills every one of the kMaxPrinters slots; record i lands in slot i with item index i, so
    // the table is full before the extra add.
    for (int i = 0; i < kMaxPrinters; ++i) Add(Record("Driver " + std::to_string(i), "P" + std::to_string(i), i));
    PRINTER_DATA eleventh = Record("Driver 10", "P10", 10);
    // A full table refuses the record, and the count does not grow past kMaxPrinters.
    EXPECT_FALSE(printers_->AddPrinterData(&eleventh));
    EXPECT_EQ(kMaxPrinters, printers_->GetCount());
    PRINTER_DATA last;
    ASSERT_TRUE(printers_->GetPrinterData(9, &last));
    EXPECT_EQ("Driver 9", last.driverName);
    EXPECT_EQ(9, last.listIndex);
    // The item of the eleventh printer has no command line of its own: it keeps its parameters.
    std::string param = "untouched";
    // No record carries item index 10, so both command-line getters fail without writing to param.
    EXPECT_FALSE(printers_->GetInstallParam(10, "EN", &param));
    EXPECT_FALSE(printers_->GetUninstallParam(10, &param));
    EXPECT_EQ("untouched", param);
}

TEST_F(PrinterRecords, SlotsAreReadAndWrittenByIndex) {
    Add(Record("Alpha Driver", "Alpha", 3));
    PRINTER_DATA record;
    ASSERT_TRUE(printers_->GetPrinterData(5, &record));  // unused slot: a cleared record
    EXPECT_EQ(-1, record.listIndex);
    record = Record("X", "Y", 1);
    // Index 10 lies past the last slot: the call fails, but it still clears the output record, as
    // the next two checks show.
    EXPECT_FALSE(printers_->GetPrinterData(10, &record));
    EXPECT_TRUE(record.driverName.empty());
    EXPECT_EQ(-1, record.itemIndex);

    // Slot 0 holds the record added with item index 3; SetPrinterData writes it back by its
    // listIndex, and GetPrinterPort then finds it by the item index.
    ASSERT_TRUE(printers_->GetPrinterData(0, &record));
    record.portName = "LPT2:";
    EXPECT_TRUE(printers_->SetPrinterData(&record));
    std::string port;
    ASSERT_TRUE(printers_->GetPrinterPort(3, &port));
    EXPECT_EQ("LPT2:", port);

    EXPECT_FALSE(printers_->SetPrinterData(nullptr));
    record.listIndex = 10;  // names no slot
    EXPECT_FALSE(printers_->SetPrinterData(&record));
    record.listIndex = -1;
    // -1, the cleared value, names no slot either.
    EXPECT_FALSE(printers_->SetPrinterData(&record));
    EXPECT_FALSE(printers_->AddPrinterData(nullptr));
    EXPECT_FALSE(CMyPrinter::InitPrinterData(nullptr));
}

TEST_F(PrinterRecords, PortLookupNeedsAKnownItem) {
    Add(Record("Alpha Driver", "Alpha", 2));
    std::string port;
    // GetPrinterPort goes by item index: -1 and the unused index 4 fail, and so does a null
    // output.
    EXPECT_FALSE(printers_->GetPrinterPort(-1, &port));
    EXPECT_FALSE(printers_->GetPrinterPort(4, &port));
    EXPECT_FALSE(printers_->GetPrinterPort(2, nullptr));
    EXPECT_TRUE(printers_->GetPrinterPort(2, &port));
    // The port a Record-built entry carries when none is set.
    EXPECT_EQ("LPT1:", port);
}

TEST_F(PrinterRecords, SetInstalledMarksTheFirstMatchingPrinterName) {
    Add(Record("Alpha Driver", "Alpha", 0));
    Add(Record("Beta Driver", "Beta", 1));
    // Printer names match without regard to case.
    EXPECT_TRUE(printers_->SetInstalled("BETA"));
    EXPECT_FALSE(printers_->SetInstalled("Beta Driver"));  // a driver name is not a printer name
    EXPECT_FALSE(printers_->SetInstalled(nullptr));
    EXPECT_FALSE(printers_->SetInstalled(""));  // the unused slots have no name to match
    PRINTER_DATA alpha, beta;
    printers_->GetPrinterData(0, &alpha);
    printers_->GetPrinterData(1, &beta);
    // Only the record whose printer name matched is marked.
    EXPECT_EQ(0, alpha.isInstalled);
    EXPECT_EQ(1, beta.isInstalled);
}

// The naming page renames a record before its item is installed: the item's own printer name
// no longer finds it, its item index does.
TEST_F(PrinterRecords, AnInstalledItemMarksItsRecordEvenWhenRenamed) {
    Add(Record("Alpha Driver", "Front Desk", 0));  // the item's name was "Alpha"
    Add(Record("Beta Driver", "Beta", 4));
    // The item index finds the renamed record even though "Alpha" no longer matches any printer
    // name.
    EXPECT_TRUE(printers_->SetItemInstalled(0, "Alpha"));
    EXPECT_FALSE(printers_->SetItemInstalled(7, "Gamma"));  // neither the index nor the name
    EXPECT_TRUE(printers_->SetItemInstalled(-1, "beta"));   // no index: by the name
    PRINTER_DATA alpha, beta;
    printers_->GetPrinterData(0, &alpha);
    printers_->GetPrinterData(1, &beta);
    EXPECT_EQ(1, alpha.isInstalled);
    EXPECT_EQ(1, beta.isInstalled);
}

TEST_F(PrinterRecords, InstalledPrinterNamesInListOrder) {
    for (auto [driver, printer, installed] : {std::tuple{"A Drv", "Alpha", true}, {"B Drv", "Beta", true},
                                              {"X Drv", "Skipped", false}, {"G Drv", "Gamma", true}}) {
        // The item index comes from the current count, so the records' order follows the order of
        // the list.
        PRINTER_DATA record = Record(driver, printer, printers_->GetCount());
        record.isInstalled = installed;
        Add(record);
    }
    // Installed but with no driver name, so it is left out of the count and the names.
    PRINTER_DATA noDriver = Record("", "NoDriver", 7);
    noDriver.isInstalled = 1;
    Add(noDriver);
    std::string names;
    EXPECT_EQ(3, printers_->GetInstalledPrinterNames(&names));
    // Each name ends with its own NUL: 5+1 for Alpha, 4+1 for Beta and 5+1 for Gamma make 17
    // bytes. Skipped is not installed.
    EXPECT_EQ(std::string("Alpha\0Beta\0Gamma\0", 17), names);
}

TEST_F(PrinterRecords, InstalledPrinterNamesThatDoNotFitGiveMinusOne) {
    for (int i = 0; i < 2; ++i) {
        // Two names of kPrinterTextLimit/2 characters each, plus their terminators, pass
        // kPrinterTextLimit, so the call returns -1.
        PRINTER_DATA record = Record("Drv" + std::to_string(i), std::string(kPrinterTextLimit / 2, 'a' + i), i);
        record.isInstalled = 1;
        Add(record);
    }
    std::string names;
    EXPECT_EQ(-1, printers_->GetInstalledPrinterNames(&names));
}

TEST_F(PrinterRecords, DefaultNamesComeFromTheFirstDefaultRecord) {
    EXPECT_EQ("", printers_->GetDefaultPrinterName());
    EXPECT_EQ("", printers_->GetDefaultQueueName());
    Add(Record("Alpha Driver", "Alpha", 0));
    // With no default record the printer name stays empty, but the queue name falls back to record
    // 0.
    EXPECT_EQ("", printers_->GetDefaultPrinterName());
    EXPECT_EQ("Alpha", printers_->GetDefaultQueueName());  // no default: record 0's printer name
    for (const char* name : {"Beta", "Gamma"}) {
        PRINTER_DATA record = Record(std::string(name) + " Driver", name, printers_->GetCount());
        record.isDefault = 1;
        Add(record);
    }
    // Beta and Gamma are both marked default; Beta comes first in the list.
    EXPECT_EQ("Beta", printers_->GetDefaultPrinterName());
    // The queue carries the printer name the installation gave it, not its driver's name.
    EXPECT_EQ("Beta", printers_->GetDefaultQueueName());
}

TEST_F(PrinterRecords, QueueNameFallsBackToTheDriverNameWithoutAPrinterName) {
    PRINTER_DATA unnamed = Record("Alpha Driver", "", 0);
    Add(unnamed);
    // An empty printer name makes the queue name fall back to the driver name, for a default
    // record too.
    EXPECT_EQ("Alpha Driver", printers_->GetDefaultQueueName());
    PRINTER_DATA unnamedDefault = Record("Beta Driver", "", 1);
    unnamedDefault.isDefault = 1;
    Add(unnamedDefault);
    EXPECT_EQ("Beta Driver", printers_->GetDefaultQueueName());
}

TEST_F(PrinterRecords, PortOfAllPrintersAndItsFlag) {
    Add(Record("Alpha Driver", "Alpha", 0));
    Add(Record("Beta Driver", "Beta", 1));
    // An empty or null port is refused before any record changes.
    EXPECT_FALSE(printers_->SetAllPrinterPort("", true));
    EXPECT_FALSE(printers_->SetAllPrinterPort(nullptr, true));
    EXPECT_TRUE(printers_->SetAllPrinterPort("IP_10.0.0.5", true));
    // The log line gives the port and the flag, which is written as 1.
    EXPECT_TRUE(Logged("Set all printer port as IP_10.0.0.5 , 1"));
    PRINTER_DATA record;
    printers_->GetPrinterData(1, &record);
    EXPECT_EQ("IP_10.0.0.5", record.portName);
    EXPECT_EQ(1, record.setPort);
    printers_->GetPrinterData(2, &record);  // an unused slot stays cleared
    EXPECT_EQ("", record.portName);
    EXPECT_EQ(0, record.setPort);

    // Only the two records reach the spooler (their queues do not exist here).
    EXPECT_TRUE(printers_->ApplyPrinterPorts());
    const std::string log = LogText();
    std::size_t failures = 0;
    // Counts each "=> fail", searching again one character past the last match.
    for (std::size_t at = 0; (at = log.find("=> fail", at)) != std::string::npos; ++at) ++failures;
    EXPECT_EQ(2u, failures) << log;

    // Returns how many records had their flag cleared: the two that SetAllPrinterPort marked.
    EXPECT_EQ(2, printers_->ClearSetPortFlags());
    printers_->GetPrinterData(1, &record);
    EXPECT_EQ(0, record.setPort);
}

TEST_F(PrinterRecords, UpdatePrinterNameRenamesTheFirstMatch) {
    Add(Record("Alpha Driver", "Alpha", 0));
    Add(Record("Beta Driver", "", 1));
    // Matches without regard to case, as SetInstalled does.
    EXPECT_TRUE(printers_->UpdatePrinterName("ALPHA", "Alpha Office"));
    EXPECT_FALSE(printers_->UpdatePrinterName("", "Anything"));  // an empty name matches nothing
    EXPECT_FALSE(printers_->UpdatePrinterName("Missing", "Anything"));
    PRINTER_DATA record;
    printers_->GetPrinterData(0, &record);
    EXPECT_EQ("Alpha Office", record.printerName);
}

TEST_F(PrinterRecords, InstallParamUsesTheModelAndTheItemsLanguage) {
    PRINTER_DATA record = Record("Alpha Driver", "Alpha", 4);
    record.infPath = "C:\\Prog\\Install\\a.inf";
    Add(record);
    std::string param;
    ASSERT_TRUE(printers_->GetInstallParam(4, "FR", &param));
    // The quoted INF path comes first, then the model, the hardware id, the language passed in,
    // the printer name and the port. Item index 4 finds the record in slot 0.
    EXPECT_EQ("\"C:\\Prog\\Install\\a.inf\" /M\"FS-1\" /V\"VID_0482&PID_0001\" /L\"FR\" /N\"Alpha\" /P\"FILE:\"", param);
    ASSERT_TRUE(printers_->GetUninstallParam(4, &param));
    // The uninstall line is just the quoted INF path and /U.
    EXPECT_EQ("\"C:\\Prog\\Install\\a.inf\" /U", param);
    EXPECT_FALSE(printers_->GetInstallParam(-1, "FR", &param));
    EXPECT_FALSE(printers_->GetInstallParam(4, "FR", nullptr));
}

// A command line the installer could only get cut is refused: the item keeps its own.
TEST_F(PrinterRecords, InstallParamThatWouldBeCutIsRefused) {
    // A printer name only 10 characters short of kPrinterTextLimit leaves no room for the rest of
    // the line.
    PRINTER_DATA record = Record("Alpha Driver", std::string(kPrinterTextLimit - 10, 'n'), 0);
    Add(record);
    std::string param = "untouched";
    EXPECT_FALSE(printers_->GetInstallParam(0, "EN", &param));
    EXPECT_EQ("untouched", param);
    EXPECT_TRUE(Logged("too long"));
}

TEST_F(PrinterRecords, ClearEmptiesTheList) {
    Add(Record("Alpha Driver", "Alpha", 0));
    // Clearing resets the count, and slot 0 then reads back as a cleared record.
    EXPECT_TRUE(printers_->ClearPrinterData());
    EXPECT_EQ(0, printers_->GetCount());
    PRINTER_DATA record;
    printers_->GetPrinterData(0, &record);
    EXPECT_TRUE(record.driverName.empty());
    EXPECT_EQ(-1, record.itemIndex);
}

}  // namespace
}  // namespace printer_test
