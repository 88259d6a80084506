/*
 * Checks how a PRINTER_DATA record becomes the installer's argument line and how a record is
 * cleared. Each install case starts from the same sample record and changes only the three flags,
 * then compares the whole string, so the order of the pieces is tested too.
 */
#include "printers/printer_command_line.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

// Share name and port reach the line only when a flag asks: without setPort the port is always
// FILE:.
PRINTER_DATA Printer() {
    PRINTER_DATA record;
    record.infPath = "C:\\Prog\\Install\\Driver\\fs1.inf";
    record.printerName = "FS-1 Office";
    record.shareName = "FS1";
    record.portName = "IP_192.168.0.10";
    return record;
}

TEST(PrinterCommandLine, InstallLineHasThePiecesTheRecordAsksFor) {
    struct Case {
        const char* what;
        unsigned char isDefault, isShared, setPort;
        const char* expected;
    } cases[] = {
        {"plain printer: port FILE:", 0, 0, 0,
         "\"C:\\Prog\\Install\\Driver\\fs1.inf\" /M\"FS-1\" /V\"VID_0482&PID_0001\" /L\"DE\" /N\"FS-1 Office\" "
         "/P\"FILE:\""},
        {"default, shared, chosen port: all eight pieces", 1, 1, 1,
         "\"C:\\Prog\\Install\\Driver\\fs1.inf\" /M\"FS-1\" /V\"VID_0482&PID_0001\" /L\"DE\" /N\"FS-1 Office\" /D "
         "/S\"FS1\" /P\"IP_192.168.0.10\""},
        {"shared only", 0, 1, 0,
         "\"C:\\Prog\\Install\\Driver\\fs1.inf\" /M\"FS-1\" /V\"VID_0482&PID_0001\" /L\"DE\" /N\"FS-1 Office\" "
         "/S\"FS1\" /P\"FILE:\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record each round, so flags from an earlier case cannot carry over.
        PRINTER_DATA record = Printer();
        record.isDefault = c.isDefault;
        record.isShared = c.isShared;
        record.setPort = c.setPort;
        // Model, VID/PID and language come from the arguments: the record holds none of them.
        EXPECT_EQ(c.expected, BuildInstallParam(record, "FS-1", "VID_0482&PID_0001", "DE"));
    }
}

TEST(PrinterCommandLine, UninstallLineIsTheInfAndU) {
    EXPECT_EQ("\"C:\\Prog\\Install\\Driver\\fs1.inf\" /U", BuildUninstallParam(Printer()));
}

TEST(PrinterData, ClearedRecordHasNoIndexes) {
    PRINTER_DATA record = Printer();
    record.isDefault = 1;
    record.listIndex = 3;
    record.itemIndex = 4;
    // Clearing sets both indexes to -1, not 0; a null record gives false.
    ASSERT_TRUE(ClearPrinterRecord(&record));
    EXPECT_TRUE(record.infPath.empty() && record.printerName.empty() && record.portName.empty());
    EXPECT_EQ(0, record.isDefault);
    EXPECT_EQ(-1, record.listIndex);
    EXPECT_EQ(-1, record.itemIndex);
    EXPECT_FALSE(ClearPrinterRecord(nullptr));
}

}  // namespace
}  // namespace setup
