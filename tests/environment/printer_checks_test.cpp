/*
 * Checks IsPrinterOrDriverInstalled and IsPortPresent against the local print spooler. The suite
 * setup installs two demo drivers once and adds a printer on the "FILE:" port that uses only the
 * first, so the second is a driver no printer refers to. With the flag true the lookup matches the
 * drivers of installed printers, and with it false it matches installed drivers. Both lookups
 * compare names without regard to case and answer false for empty or null names. The port test
 * needs no fixture and relies on the ports the system itself has.
 */
#include "environment/printer_checks.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <winspool.h>

namespace setup {
namespace {

// Bound to the suite's printer in SetUpTestSuite, so it is found in both lookup modes.
constexpr char kDriverWithPrinter[] = "Sysutils Demo Driver";
// Installed but never used by a printer, which is what tells the two lookup modes apart.
constexpr char kDriverAlone[] = "Sysutils Lonely Driver";

// Installs a version-3 driver on the local machine (null server name) with level-3 info, returning
// true only when the spooler accepts it. The const_casts only fit the non-const char* fields of
// DRIVER_INFO_3A.
bool AddDemoDriver(const char* name) {
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(name);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("generic.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    return AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) != FALSE;
}

// One driver with a printer on "FILE:", one driver without any, in the test's own prefix.
class PrinterChecksTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. A failed ASSERT returns from this function before the printer
    // is added, with GetLastError streamed into the failure message.
    static void SetUpTestSuite() {
        ASSERT_TRUE(AddDemoDriver(kDriverWithPrinter)) << GetLastError();
        ASSERT_TRUE(AddDemoDriver(kDriverAlone)) << GetLastError();
        PRINTER_INFO_2A printer{};
        printer.pPrinterName = const_cast<char*>("Sysutils Demo Printer");
        printer.pPortName = const_cast<char*>("FILE:");
        printer.pDriverName = const_cast<char*>(kDriverWithPrinter);
        printer.pPrintProcessor = const_cast<char*>("WinPrint");
        HANDLE handle = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        if (handle != nullptr) ClosePrinter(handle);  // Wine adds the printer yet may return none
    }
};

// "SYSUTILS DEMO DRIVER" shows that matching ignores case. The printer's own name fails because
// only driver names are compared in this mode.
TEST_F(PrinterChecksTest, ByPrinterLooksAtTheDriversOfInstalledPrinters) {
    struct Case {
        const char* name;
        bool installed;
    } cases[] = {
        {kDriverWithPrinter, true},
        {"SYSUTILS DEMO DRIVER", true},
        {kDriverAlone, false},           // installed, but no printer uses it
        {"Sysutils Demo Printer", false}, // a printer's own name is not its driver
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.installed, IsPrinterOrDriverInstalled(c.name, true));
    }
    // A null name must give false as well, kept outside the table that feeds SCOPED_TRACE.
    EXPECT_FALSE(IsPrinterOrDriverInstalled(nullptr, true));
}

// kDriverAlone is found here even though no printer uses it, and "sysutils lonely driver" shows
// that case is ignored.
TEST_F(PrinterChecksTest, ByDriverLooksAtTheInstalledDrivers) {
    struct Case {
        const char* name;
        bool installed;
    } cases[] = {
        {kDriverWithPrinter, true},
        {kDriverAlone, true},
        {"sysutils lonely driver", true},
        {"Sysutils Missing Driver", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.installed, IsPrinterOrDriverInstalled(c.name, false));
    }
    EXPECT_FALSE(IsPrinterOrDriverInstalled(nullptr, false));
}

// "lpt1:" matches the system's port without regard to case, but "LPT1" without the colon does not,
// so whole names are compared. The IP port is one that was never created.
TEST(PortPresent, MatchesPortNamesIgnoringCase) {
    struct Case {
        const char* port;
        bool present;
    } cases[] = {
        {"FILE:", true}, {"lpt1:", true}, {"LPT1", false}, {"IP_192.168.0.9", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(c.present, IsPortPresent(c.port));
    }
    EXPECT_FALSE(IsPortPresent(nullptr));
}

}  // namespace
}  // namespace setup
